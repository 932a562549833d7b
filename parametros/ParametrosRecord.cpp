/*
 * Configures the two record sets over a company's parameters row and the handlers that run around
 * opening and saving it. A post of MainTable passes through beforePost, which notes in
 * m_postingNew whether the row is new, and then afterPost, which writes the DANFE memo with its
 * own block, records the changes in the history and applies the cached updates last. The
 * observation record set writes its single column and records that change itself. Screens join in
 * through optional hooks, each tested before it is called.
 */
#include "ParametrosRecord.h"

#include "Defaults.h"
#include "MainTableSql.h"
#include "ParametrosCatalog.h"
#include "SettingsComparison.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordStore.h"

namespace parametros {

namespace {

const QString kDanfeColumn = QStringLiteral("DADOS_ADICIONAIS_DANFE");

// The values the list's statement reads in place of NULL, by column.
QHash<QString, QVariant> nullReplacements() {
    QHash<QString, QVariant> values;
    for (const StoredColumn& c : ParametrosCatalog::instance().stored()) {
        if (c.nullReadsAs.isEmpty())
            continue;
        // The same test as StoredColumn::nullReplacementSql, so a constant written bare in SQL is
        // a number here and a quoted one is text: 0 becomes the double 0.0, R stays a string.
        bool numeric = false;
        const double number = c.nullReadsAs.toDouble(&numeric);
        values.insert(c.name.toUpper(), numeric ? QVariant(number) : QVariant(c.nullReadsAs));
    }
    return values;
}

} // namespace

ParametrosRecord::ParametrosRecord(db::Connection& connection, QObject* parent)
    : QObject(parent), MainTable(connection, this), Q_ObservacaoBloqueioDevolucao(connection, this) {
    MainTable.setObjectName(QStringLiteral("MainTable"));
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateTable(QStringLiteral("vorda_ven.parametros"));
    // A save writes only what it changed and never over a change it did not read; the DANFE memo is
    // written by the after-post block, checked there.
    MainTable.setWriteChangedOnly(true);
    MainTable.setWrittenElsewhere({kDanfeColumn});
    MainTable.setNullReadsAs(nullReplacements());
    MainTable.setTypeHints(mainTableExpressionTypes());
    MainTable.afterOpen = [this](db::RecordSet& rs) { afterOpen(rs); };
    MainTable.afterPost = [this](db::RecordSet& rs) { afterPost(rs); };
    MainTable.afterDelete = [this](db::RecordSet&) {
        if (refreshButtons)
            refreshButtons();
    };
    // This hook starts with a default, while the others start empty. The handler below reads it at
    // each insert, so a screen can replace it after construction.
    afterInsertSteps = applyInsertDefaults;
    MainTable.afterInsert = [this](db::RecordSet& rs) {
        if (afterInsertSteps)
            afterInsertSteps(rs);
    };
    MainTable.beforePost = [this](db::RecordSet& rs) {
        // Kept for afterPost, which uses it to choose between a first write of the memo and one
        // checked against the stored text. It is set before the screen's validation runs.
        m_postingNew = rs.state() == db::RecordState::Insert;
        if (beforePostSteps)
            beforePostSteps(rs);
    };

    Q_ObservacaoBloqueioDevolucao.setObjectName(QStringLiteral("Q_ObservacaoBloqueioDevolucao"));
    Q_ObservacaoBloqueioDevolucao.setSql(
        QStringList{QStringLiteral("SELECT P.CODIGO_EMPRESA"), QStringLiteral(",   P.ID_SETOR_INDUSTRIA"),
                    QStringLiteral(",   P.ID_MOTIVO_BLOQUEIO"), QStringLiteral(",   P.OBSERVACAO"),
                    QStringLiteral("FROM VORDA_VEN.PARAMETROS P"),
                    QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    Q_ObservacaoBloqueioDevolucao.setUpdateTable(QStringLiteral("vorda_ven.parametros"));
    Q_ObservacaoBloqueioDevolucao.setWriteChangedOnly(true);
    Q_ObservacaoBloqueioDevolucao.afterPost = [this](db::RecordSet& rs) { afterObservacaoPost(rs); };
    Q_ObservacaoBloqueioDevolucao.afterOpen = [](db::RecordSet& rs) {
        // Only the observation is written, by the row's key: the sector and the blocking reason
        // belong to MainTable, which is stored first.
        db::SetFlagKey(rs, {QStringLiteral("CODIGO_EMPRESA")});
        db::SetFlagField(rs, {QStringLiteral("ID_SETOR_INDUSTRIA"), QStringLiteral("ID_MOTIVO_BLOQUEIO")},
                         {});
    };
}

void ParametrosRecord::openMainTable() {
    MainTable.close();
    // The statement is generated again at each opening, in the dialect of the connection in use.
    MainTable.setSql(
        mainTableSelect(MainTable.connection().isEmbedded() ? SqlDialect::Embedded : SqlDialect::Oracle));
    MainTable.open();
}

void ParametrosRecord::openMainTable(int company) {
    MainTable.close();
    // The condition names the alias P, so the generated select has to give that alias to the
    // parameters table. The parameter set below must match the name used in the condition.
    MainTable.setSql(
        mainTableSelect(MainTable.connection().isEmbedded() ? SqlDialect::Embedded : SqlDialect::Oracle,
                        QStringLiteral("P.CODIGO_EMPRESA = :CODIGO_EMPRESA"), {}));
    MainTable.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
    MainTable.open();
}

void ParametrosRecord::openObservacao() {
    Q_ObservacaoBloqueioDevolucao.close();
    // MainTable must be open and on the wanted row. The company is copied into the parameter here,
    // so moving to another row calls for another openObservacao().
    Q_ObservacaoBloqueioDevolucao.setParam(QStringLiteral("CODIGO_EMPRESA"),
                                           MainTable.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    Q_ObservacaoBloqueioDevolucao.open();
}

void ParametrosRecord::afterOpen(db::RecordSet& rs) {
    if (refreshButtons)
        refreshButtons();
    db::SetFlagKey(rs, {QStringLiteral("CODIGO_EMPRESA")});
    // The list comes from the catalogue, so a derived column added there is flagged here without a
    // change to this code.
    QStringList derived;
    for (const auto& d : ParametrosCatalog::instance().derived())
        derived << d.name;
    db::SetFlagField(rs, derived, {});
    static const std::pair<const char*, const char*> formats[] = {
        {"PERCENTUAL_LIMITE_TROCA", "##0.00"},
        {"RETENCAO_ICMS_FRETE_ALIQUOTA", "##0.00"},
        {"TEMPERATURA_MINIMA", "##0.00"},
        {"TEMPERATURA_MAXIMA", "##0.00"},
        {"VALOR_MINIMO_BOLETO", "R$###,###,##0.00"},
        {"TAXA_ADICIONAL", "R$###,###,##0.00"},
        {"VALOR_PAUTA_FIS", ",0.00"},
        {"PESO_MINIMO_BALANCAO", "###,###,##0"},
        {"PESO_MAXIMO_BALANCAO", "###,###,##0"},
        {"TARA_MINIMA_BALANCAO", "###,###,##0"},
        {"TARA_MAXIMA_BALANCAO", "###,###,##0"},
        {"PESO_MEDIO_GANCHO", "###,###,##0.000"},
        {"PESO_MEDIO_PALLET", "###,###,##0.000"},
        {"LIMITE_QUEBRA_PESO", "###,###,##0.000"},
    };
    for (const auto& [column, format] : formats)
        rs.setDisplayFormat(QString::fromLatin1(column), QString::fromLatin1(format));
}

QStringList ParametrosRecord::afterPostBlock() {
    // An anonymous PL/SQL block whose two parameters are set in afterPost. The column it updates
    // has to be the one in kDanfeColumn, which MainTable is told is written elsewhere.
    return {QStringLiteral("begin   "),
            QStringLiteral("  UPDATE VORDA_VEN.PARAMETROS                          "),
            QStringLiteral("  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "),
            QStringLiteral("  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     "),
            QStringLiteral("end ;                                                  ")};
}

// The memo as stored now differs from the one the record read: someone else changed it since.
void ParametrosRecord::refuseMemoChangedByOthers(db::Connection& connection, double company,
                                                 const QVariant& memoRead) {
    db::Query stored(connection);
    stored.add(
        QStringLiteral("SELECT DADOS_ADICIONAIS_DANFE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
                       ":CODIGO_EMPRESA"));
    stored.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
    stored.open();
    // The two refusals differ: a row that is gone is reported with no columns and true, a changed
    // memo with its column and false.
    if (stored.eof())
        throw db::RowChangedError(QStringLiteral("VORDA_VEN.PARAMETROS"), {}, true);
    if (!sameStoredValue(stored.value(0), memoRead))
        throw db::RowChangedError(QStringLiteral("VORDA_VEN.PARAMETROS"), {kDanfeColumn}, false);
}

void ParametrosRecord::afterPost(db::RecordSet& rs) {
    const QString danfe = dadosAdicionaisDanfe ? dadosAdicionaisDanfe() : rs.asString(kDanfeColumn);
    const double company = rs.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    const int memoField = rs.fieldIndex(kDanfeColumn);
    // Null stands for having no earlier memo: on a new row, or when the record set lacks the
    // column.
    const QVariant memoBefore = m_postingNew || memoField < 0 ? QVariant() : rs.oldValue(memoField);
    const bool memoChanged = !sameStoredValue(memoBefore, danfe);
    // An unchanged memo is not written again, so it cannot put back what someone else stored meanwhile;
    // a changed one is written only over the memo this record read.
    if (m_postingNew || memoChanged) {
        // A new row has no earlier memo to compare with. For an existing one the check throws
        // before the block runs, so a refused save does not write the memo.
        if (!m_postingNew)
            refuseMemoChangedByOthers(rs.connection(), company, memoBefore);
        db::Query q(rs.connection());
        q.sql() = afterPostBlock();
        q.setParam(QStringLiteral("DADOS_ADICIONAIS_DANFE"), danfe);
        q.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
        q.execSql();
    }

    // What this save changes goes into the history in the same transaction; the memo is what the
    // block above stored, whatever the row holds.
    std::vector<SettingChange> changes = changesOfRow(rs, m_postingNew);
    // Removing the row's own entry first keeps the memo to one history line at most, holding the
    // text that was sent to the block and not the row's value.
    std::erase_if(changes, [&](const SettingChange& c) { return c.column == kDanfeColumn; });
    if (memoChanged)
        changes.push_back({kDanfeColumn, memoBefore, danfe});
    m_history.record(rs.connection(), company, changes);

    if (refreshButtons)
        refreshButtons();
    // Comes last: an exception from the memo check, the block or the history leaves the row's
    // pending changes unapplied. The history is also taken while those changes are still pending.
    rs.applyUpdates();
}

void ParametrosRecord::afterObservacaoPost(db::RecordSet& rs) {
    // A missing field or an equal value ends the handler, so saving an untouched observation adds
    // no line to the history.
    const int f = rs.fieldIndex(QStringLiteral("OBSERVACAO"));
    if (f < 0 || sameStoredValue(rs.oldValue(f), rs.value(f)))
        return;
    m_history.record(rs.connection(), rs.value(QStringLiteral("CODIGO_EMPRESA")).toDouble(),
                     {{QStringLiteral("OBSERVACAO"), rs.oldValue(f), rs.value(f)}});
}

} // namespace parametros
