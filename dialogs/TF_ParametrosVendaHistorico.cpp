/*
 * Shows the recorded changes to one company's settings in a read-only table that can be narrowed
 * by text, user and date range. The constructor reads all entries and the descriptions of their
 * codes once, derives the starting filter values from them and builds the table. From then on each
 * filter change calls applyFilters, which rebuilds the rows from m_entries without using the
 * connection. Captions, tab paths and value texts come from the settings catalog, with the raw
 * stored data as fallback for columns it does not know.
 */
#include "TF_ParametrosVendaHistorico.h"

#include "parametros/ParametrosCatalog.h"
#include "parametros/SettingText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kTodos = QStringLiteral("(Todos)");

// Turns one stored value, before or after the change, into the text of its cell. The secret test
// comes first, so such a column reports only that it changed and its value never reaches the
// table. A column missing from the catalog shows the stored text unchanged.
QString valueText(const parametros::HistoryEntry& e, const QString& kept,
                  const QHash<QString, QString>& descriptions) {
    if (parametros::isSecret(e.column))
        return QStringLiteral("(alterada)");
    const parametros::StoredColumn* c = parametros::ParametrosCatalog::instance().findStored(e.column);
    if (!c)
        return kept;
    const QVariant value = parametros::historyValue(e.column, kept);
    // The key must be built from the same column and stored text that codeDescriptions used. A
    // code without a description is passed on as a null variant, not as an empty string.
    const QString description = descriptions.value(parametros::codeDescriptionKey(e.column, kept));
    return parametros::settingText(*c, value, description.isEmpty() ? QVariant() : QVariant(description));
}

} // namespace

TF_ParametrosVendaHistorico::TF_ParametrosVendaHistorico(db::Connection& connection, double company,
                                                         QWidget* parent)
    : TCF_Consult_FormXE(parent) {
    setObjectName(QStringLiteral("F_ParametrosVendaHistorico"));
    setWindowTitle(QStringLiteral("Histórico de Alterações - Empresa %1").arg(qint64(company)));
    setResizable(true);
    resize(980, 560);

    // Must precede the filter widgets, whose user list and date limits are computed from these
    // entries.
    m_entries = parametros::readHistory(connection, company);
    m_descriptions = parametros::codeDescriptions(connection, m_entries);

    auto* filters = new QGridLayout;
    edtConfiguracao = new QLineEdit(ClientArea);
    edtConfiguracao->setObjectName(QStringLiteral("edtConfiguracao"));
    edtConfiguracao->setPlaceholderText(QStringLiteral("Nome, aba ou coluna"));
    edtConfiguracao->setClearButtonEnabled(true);
    cbxUsuario = new QComboBox(ClientArea);
    cbxUsuario->setObjectName(QStringLiteral("cbxUsuario"));
    QStringList users;
    // Starting both limits at today means the range runs from the oldest entry up to today, even
    // if the newest entry is weeks old. With no entries, both editors show today.
    QDate first = QDate::currentDate(), last = QDate::currentDate();
    for (const auto& e : m_entries) {
        if (!users.contains(e.user))
            users << e.user;
        first = std::min(first, e.when.date());
        last = std::max(last, e.when.date());
    }
    users.sort();
    // Added after sorting and ahead of the names, because applyFilters treats index 0 as no user
    // filter.
    cbxUsuario->addItem(kTodos);
    cbxUsuario->addItems(users);
    const auto dateEdit = [this](const QString& name, const QDate& date) {
        auto* d = new QDateEdit(date, ClientArea);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    edtDe = dateEdit(QStringLiteral("edtDe"), first);
    edtAte = dateEdit(QStringLiteral("edtAte"), last);
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, ClientArea);
        l->setBuddy(buddy);
        return l;
    };
    filters->addWidget(label(QStringLiteral("&Configuração"), edtConfiguracao), 0, 0);
    filters->addWidget(edtConfiguracao, 0, 1);
    filters->addWidget(label(QStringLiteral("&Usuário"), cbxUsuario), 0, 2);
    filters->addWidget(cbxUsuario, 0, 3);
    filters->addWidget(label(QStringLiteral("&De"), edtDe), 0, 4);
    filters->addWidget(edtDe, 0, 5);
    filters->addWidget(label(QStringLiteral("&Até"), edtAte), 0, 6);
    filters->addWidget(edtAte, 0, 7);
    filters->setColumnStretch(1, 1);

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), QStringLiteral("Usuário"),
                                        QStringLiteral("Configuração"), QStringLiteral("Aba"),
                                        QStringLiteral("Valor Anterior"), QStringLiteral("Valor Novo")});
    grdHistorico = new QTableView(ClientArea);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setModel(m_model);
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->setWordWrap(false);
    grdHistorico->verticalHeader()->hide();
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
    lblTotal = new QLabel(ClientArea);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    auto* layout = new QVBoxLayout(ClientArea);
    layout->addLayout(filters);
    layout->addWidget(grdHistorico, 1);
    layout->addWidget(lblTotal);

    // Connected only now, so filling the widgets above could not call applyFilters before the
    // model and the total label existed. The explicit call below does the first fill.
    connect(edtConfiguracao, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    connect(cbxUsuario, &QComboBox::currentIndexChanged, this, [this] { applyFilters(); });
    connect(edtDe, &QDateEdit::dateChanged, this, [this] { applyFilters(); });
    connect(edtAte, &QDateEdit::dateChanged, this, [this] { applyFilters(); });
    applyFilters();
    // The last column gets no width because it stretches over the remaining space.
    grdHistorico->setColumnWidth(0, 115);
    grdHistorico->setColumnWidth(1, 90);
    grdHistorico->setColumnWidth(2, 220);
    grdHistorico->setColumnWidth(3, 150);
    grdHistorico->setColumnWidth(4, 95);
}

TF_ParametrosVendaHistorico::~TF_ParametrosVendaHistorico() = default;

void TF_ParametrosVendaHistorico::applyFilters() {
    // The text is cut into words that must all be found, in any order; repeated spaces produce no
    // empty words.
    const QStringList words =
        parametros::foldForSearch(edtConfiguracao->text()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString user = cbxUsuario->currentIndex() > 0 ? cbxUsuario->currentText() : QString();
    const QDate from = edtDe->date(), to = edtAte->date();
    // Removing rows keeps the header labels and the column widths, which clearing the whole model
    // would lose.
    m_model->removeRows(0, m_model->rowCount());
    const auto& catalog = parametros::ParametrosCatalog::instance();
    for (const auto& e : m_entries) {
        if (!user.isEmpty() && e.user != user)
            continue;
        // Compares dates without times, so both limits are inclusive and a change made at 23:59 on
        // the final day still appears. A start later than the end matches nothing.
        if (e.when.date() < from || e.when.date() > to)
            continue;
        const parametros::StoredColumn* c = catalog.findStored(e.column);
        const QString caption = c ? parametros::settingCaption(*c) : e.column;
        const QString path = c ? parametros::settingPath(*c) : QString();
        if (!words.isEmpty()) {
            // The line breaks keep a word from matching across the end of one part and the start
            // of the next. Including the column name lets settings absent from the catalog be
            // found too.
            const QString haystack = parametros::foldForSearch(caption + u'\n' + path + u'\n' + e.column);
            if (!std::all_of(words.cbegin(), words.cend(),
                             [&](const QString& w) { return haystack.contains(w); }))
                continue;
        }
        auto* column = new QStandardItem(caption);
        // The tooltip gives the stored column name, which the caption normally hides.
        column->setToolTip(e.column);
        // The model takes ownership of the items, so removing the rows on the next pass also
        // deletes them.
        m_model->appendRow({new QStandardItem(e.when.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                            new QStandardItem(e.user), column, new QStandardItem(path),
                            new QStandardItem(valueText(e, e.before, m_descriptions)),
                            new QStandardItem(valueText(e, e.after, m_descriptions))});
    }
    // Separates a company without any history from filters that match nothing, which reads for
    // example "0 de 12 alterações".
    lblTotal->setText(
        m_entries.empty()
            ? QStringLiteral("Nenhuma alteração registrada para esta empresa.")
            : QStringLiteral("%1 de %2 alterações").arg(m_model->rowCount()).arg(m_entries.size()));
}
