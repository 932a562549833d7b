#include "HeadlessEditorAccess.h"

#include "EditorChildSets.h"
#include "db/RecordSet.h"
#include "host/SharedRoutines.h"
#include "parametros/ConsistencyChecks.h"
#include "parametros/ParametrosRecord.h"

namespace editor {

namespace {

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kObservation = QStringLiteral("Q_ObservacaoBloqueioDevolucao");

const ChildSetDefinition* definitionOf(const QString& name) {
    for (const ChildSetDefinition& d : childSetDefinitions())
        if (d.name == name)
            return &d;
    return nullptr;
}

} // namespace

HeadlessEditorAccess::HeadlessEditorAccess(parametros::ParametrosRecord& record)
    : m_record(record), m_connection(record.MainTable.connection()) {
    // The editor reads it as it opens; it is the same for every record of a run.
    m_plano = host::LeConfiguracao(m_connection, QStringLiteral("plano_contas_unificado")).toInt();
}

HeadlessEditorAccess::~HeadlessEditorAccess() = default;

void HeadlessEditorAccess::prepare() {
    m_focused.clear();
    // Lists of one record are read again for the next; the company list and the Safe Trace customers
    // belong to no record.
    for (auto it = m_sets.begin(); it != m_sets.end(); ++it)
        if (it.key() != QStringLiteral("Q_Empresa") && it.key() != QStringLiteral("Q_ClientesSafeTrace"))
            it.value()->close();
    db::RecordSet& t = m_record.MainTable;
    // As the editor shows an existing record on a unified chart: the ICMS-ST account is read.
    if (m_plano == 1 && t.state() != db::RecordState::Insert)
        parametros::verifica_conta_contabil_st_antecipado(t, childSet(QStringLiteral("Q_ContaContabilAnt")),
                                                          t.asFloat(QStringLiteral("CONTA")));
}

void HeadlessEditorAccess::focusColumn(const QString& column) {
    if (m_focused.isEmpty())
        m_focused = column;
}

void HeadlessEditorAccess::focusColumnInPlace(const QString& column) {
    focusColumn(column);
}

void HeadlessEditorAccess::focusControl(const QString& objectName) {
    if (m_focused.isEmpty())
        m_focused = objectName;
}

bool HeadlessEditorAccess::companyPermitted(double company) {
    db::RecordSet& empresas = childSet(QStringLiteral("Q_Empresa"));
    const int code = empresas.fieldIndex(kCompany);
    for (int r = 0; r < empresas.rowCount(); ++r)
        if (empresas.valueAt(r, code).toDouble() == company)
            return true;
    return false;
}

QString HeadlessEditorAccess::companyName() const {
    db::RecordSet& empresas = const_cast<HeadlessEditorAccess*>(this)->childSet(QStringLiteral("Q_Empresa"));
    const double company = m_record.MainTable.value(kCompany).toDouble();
    const int code = empresas.fieldIndex(kCompany);
    const int name = empresas.fieldIndex(QStringLiteral("NOME"));
    for (int r = 0; r < empresas.rowCount(); ++r)
        if (empresas.valueAt(r, code).toDouble() == company)
            return empresas.valueAt(r, name).toString();
    return QString();
}

QString HeadlessEditorAccess::dadosAdicionaisDanfe() const {
    return m_record.MainTable.asString(QStringLiteral("DADOS_ADICIONAIS_DANFE"));
}

db::RecordSet* HeadlessEditorAccess::recordSet(const QString& name) {
    if (name == kObservation) {
        // The observation of the record's company: an import has put its text there already.
        db::RecordSet& obs = m_record.Q_ObservacaoBloqueioDevolucao;
        const QVariant company = m_record.MainTable.value(kCompany);
        if (!obs.isOpen() || obs.isEmpty() || obs.value(kCompany).toDouble() != company.toDouble()) {
            if (obs.isEditing())
                obs.cancel();
            m_record.openObservacao();
        }
        return &obs;
    }
    if (!definitionOf(name))
        return nullptr;
    return &childSet(name);
}

QString HeadlessEditorAccess::controlText(const QString&) const {
    return QString();
}

bool HeadlessEditorAccess::columnHasFocus(const QString&) const {
    return false;
}

db::RecordSet& HeadlessEditorAccess::childSet(const QString& name) {
    auto it = m_sets.find(name);
    if (it == m_sets.end()) {
        const ChildSetDefinition* d = definitionOf(name);
        auto rs = std::make_shared<db::RecordSet>(m_connection);
        rs->setObjectName(name);
        rs->setSql(d->sql);
        it = m_sets.insert(name, rs);
    }
    db::RecordSet& rs = *it.value();
    // The company list and the Safe Trace customers (open while the integration is ticked, which is
    // when they are read) are read once for every record; the steps open the other lists they read.
    if (!rs.isOpen() &&
        (name == QStringLiteral("Q_Empresa") || name == QStringLiteral("Q_ClientesSafeTrace")))
        rs.open();
    return rs;
}

} // namespace editor
