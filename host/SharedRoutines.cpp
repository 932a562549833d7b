/*
 * Answers small questions about the session, lookup tables, record edits and text conversions. The
 * database routines each build a local query on the caller's connection, open it and read its
 * first row, so they need a connection that can run statements. The others work on their arguments
 * or the machine's environment alone. No state is kept between calls, but CategoriaPedidoAtiva
 * also talks to the user through showMessage.
 */
#include "SharedRoutines.h"

#include "MessageService.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Values.h"

#include <QLocale>
#include <QSysInfo>

namespace host {

QString RetornaUsuario(db::Connection& c) {
    db::Query q(c);
    q.add(QStringLiteral("select user \"USER\" from dual"));
    q.open();
    return q.asString(QStringLiteral("USER"));
}

QStringList retornaDescricaoSql(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                                const QString& Condicao) {
    QStringList lines{QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                      QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from escaping the key test: with "A = 1 OR B
    // = 2" the row must still match the key.
    if (!Condicao.isEmpty())
        lines << QStringLiteral("AND (") + Condicao + u')';
    return lines;
}

// A null result means an empty key or no matching row; a row whose column is null gives an empty
// text instead.
QVariant RetornaDescricao(db::Connection& c, const QString& Tabela, const QString& Campo,
                          const QString& CampoChave, const QString& Condicao, const QVariant& Chave) {
    // "= NULL" matches no row (an empty text is NULL to the database): no need to ask.
    if (Chave.isNull() || (Chave.metaType().id() == QMetaType::QString && Chave.toString().isEmpty()))
        return {};
    db::Query q(c);
    q.sql() = retornaDescricaoSql(Tabela, Campo, CampoChave, Condicao);
    q.setParam(QStringLiteral("1"), Chave);
    q.open();
    if (q.isEmpty())
        return {};
    return QVariant(db::valueToText(q.value(0)));
}

// The statement has no WHERE, so the first row returned supplies the value. A null result can mean
// an empty table or a null column.
QVariant LeConfiguracao(db::Connection& c, const QString& coluna) {
    db::Query q(c);
    q.add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VORDA.CONFIG_VORDA"));
    q.open();
    if (q.isEmpty())
        return {};
    return q.value(0);
}

QVariant RetornaEmpresa(db::Connection& c) {
    db::Query q(c);
    q.add(QStringLiteral("select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual"));
    q.open();
    const QVariant v = q.value(QStringLiteral("EMPRESA"));
    // Null is kept apart because toInt would turn it into 0, which would look like a company code.
    return v.isNull() ? QVariant() : QVariant(v.toInt());
}

// Each successful call uses up a number: NEXTVAL advances the sequence even if the caller later
// rolls back.
double ProximoSequencial(db::Connection& c, const QString& sequencia) {
    const QString name = sequencia.trimmed();
    try {
        db::Query q(c);
        q.add(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.asFloat(QStringLiteral("SEQUENCIAL"));
    } catch (const std::exception&) {
        throw db::DatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

// SYSDATE is the database server's clock, not the workstation's. The value may arrive as a
// date-time or as a number of days, and both end as a QDateTime.
QDateTime DataHoraServidor(db::Connection& c) {
    db::Query q(c);
    q.add(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    const QVariant v = q.value(QStringLiteral("Data"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return db::daysToDateTime(v.toDouble());
}

// Tells whether leaving the record would lose input. A closed or missing set has none, and neither
// has an empty one, unless a first row is being inserted.
bool RegistroAlterado(const db::RecordSet* dataSet) {
    if (!dataSet || !dataSet->isOpen())
        return false;
    if (dataSet->rowCount() == 0 && dataSet->state() != db::RecordState::Insert)
        return false;
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        // Memo fields go by their modified flag, whatever the record's state; an unflagged one
        // still goes through the comparisons below.
        if (dataSet->field(i).type() == db::FieldType::Memo && dataSet->fieldModified(i))
            return true;
        if (dataSet->state() == db::RecordState::Edit) {
            // Comparing as text makes a null and an empty text equal, so clearing a field that was
            // already null is no change.
            if (db::valueToText(dataSet->value(i)) != db::valueToText(dataSet->oldValue(i)))
                return true;
        } else if (dataSet->state() == db::RecordState::Insert) {
            // A new row has no stored values to compare with, so one non-null field is enough,
            // even if a default filled it.
            if (!dataSet->value(i).isNull())
                return true;
        }
    }
    return false;
}

QString SubstituiTexto(const QString& texto, const QString& busca, const QString& substituto) {
    // An empty search text would match at every position without moving forward, and the loop
    // would not end.
    if (busca.isEmpty())
        return texto;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = texto.indexOf(busca, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(texto).mid(from, at - from);
        out += substituto;
        // The search goes on in the source after the match, so inserted text is not searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba".
        from = at + busca.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

// Uses the ClientName environment variable, or the computer name cut to 15 characters when that is
// blank, a listed stock text, shorter than four characters, or contains "?" or U+00FF. Both come
// back in capitals.
QString NomeEstacao() {
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                             trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 ||
                             client.contains(u'?') || client.contains(QChar(0xFF));
    if (useComputer)
        return QSysInfo::machineHostName().left(15).toUpper();
    return client.toUpper();
}

bool CategoriaPedidoAtiva(db::Connection& c, double sequencialCategoria) {
    // Zero stands for no category chosen, which passes without a query or a message.
    if (sequencialCategoria == 0)
        return true;
    db::Query q(c);
    q.add(QStringLiteral(" Select Ativa "));
    q.add(QStringLiteral("   from vorda_ven.categoria_pedido "));
    q.add(QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    q.setParam(QStringLiteral("sequencial_categoria_pedido"), sequencialCategoria);
    q.open();
    if (q.isEmpty()) {
        showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                    QStringLiteral("Categoria não cadastrada!"));
        return false;
    }
    if (q.asInteger(QStringLiteral("Ativa")) == 0) {
        // An Error box, unlike the Warning above, so an unattended run counts a disabled category
        // as an error but not a missing one.
        showMessage(MessageKind::Error, QStringLiteral("Atenção"),
                    QStringLiteral("Atenção! Esta categoria está desativada!"));
        return false;
    }
    return true;
}

// An unknown entity gives 0, the same as one stored with ativa = 0, so the caller cannot tell them
// apart.
int EntidadeAtiva(db::Connection& c, double id_entidade) {
    db::Query q(c);
    q.add(QStringLiteral(" select ativa "));
    q.add(QStringLiteral("   from vorda_ven.entidade "));
    q.add(QStringLiteral("  where id_entidade = :id_entidade "));
    q.setParam(QStringLiteral("id_entidade"), id_entidade);
    q.open();
    if (q.isEmpty())
        return 0;
    return q.asInteger(QStringLiteral("ativa"));
}

// Returns the stored number itself, or 0 when the layout does not exist.
double LayoutExpAtivo(db::Connection& c, double id_layout_exp) {
    db::Query q(c);
    q.add(QStringLiteral("SELECT ativo FROM vorda_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q.setParam(QStringLiteral("id_layout_exp"), id_layout_exp);
    q.open();
    if (q.isEmpty())
        return 0;
    return q.asFloat(QStringLiteral("ativo"));
}

double TextoParaNumero(const QString& texto, double padrao) {
    QLocale loc;
    QString t = texto;
    // With a decimal comma, points can only be thousands separators: "1.234,5" becomes "1234,5"
    // and then 1234.5. Under other locales the point is the decimal mark and must stay.
    if (loc.decimalPoint() == QStringLiteral(","))
        t.remove(u'.');
    bool ok = false;
    const double v = loc.toDouble(t.trimmed(), &ok);
    return ok ? v : padrao;
}

// Reads hours from the first two characters and minutes from the fourth and fifth: "08:30" gives
// 8/24 + 30/1440, about 0.354. "8:30" gives 0 because "8:" is no number, and 0 is also the result
// for midnight.
double HoraParaFracao(const QString& hora) {
    bool okH = false;
    bool okM = false;
    const int h = hora.mid(0, 2).toInt(&okH);
    const int m = hora.mid(3, 2).toInt(&okM);
    if (!okH || !okM)
        return 0;
    return h / 24.0 + m / 24.0 / 60.0;
}

} // namespace host
