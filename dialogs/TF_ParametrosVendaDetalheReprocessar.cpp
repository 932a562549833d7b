/*
 * Provides the common window and run sequence for reprocessing dialogs, leaving dates and
 * procedure text to the derived class. The constructor builds the customer row and keeps the row
 * above it free for addDateRow. The first show calls FormShow to propose dates. B_OKClick then
 * lets preparaBloco validate and fill the block, binds the customer, and runs it behind the
 * progress panel. m_reprocessando is set for exactly the length of that run and blocks both a
 * second start and closing.
 */
#include "TF_ParametrosVendaDetalheReprocessar.h"

#include "LongStatement.h"

#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/Clock.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTodos = QStringLiteral("<Todos>");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

TF_ParametrosVendaDetalheReprocessar::TF_ParametrosVendaDetalheReprocessar(db::Connection& connection,
                                                                           QWidget* parent)
    : TCF_Single_FormXE(parent), m_connection(connection) {
    B_OK =
        addToolButton(QStringLiteral("B_OK"), QStringLiteral("&Reprocessar"), QStringLiteral("Reprocessar"));
    B_OK->setFixedWidth(90); // its caption is longer than the usual buttons'
    framework::markWrites(B_OK);
    connect(B_OK, &QToolButton::clicked, this, [this] { framework::guarded(this, [this] { B_OKClick(); }); });

    auto* outer = new QVBoxLayout(ClientArea);
    outer->setContentsMargins(10, 10, 10, 10);
    m_fields = new QGridLayout;
    m_fields->setHorizontalSpacing(6);
    outer->addLayout(m_fields);
    outer->addStretch(1);

    auto* caption = new QLabel(QStringLiteral("Cliente"), ClientArea);
    edtClienteMac = new QLineEdit(QStringLiteral("0"), ClientArea);
    edtClienteMac->setObjectName(QStringLiteral("edtClienteMac"));
    // A whole-number editor: digits only (codes are NUMBER(10)).
    edtClienteMac->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtClienteMac));
    edtClienteMac->setMaxLength(10);
    edtClienteMac->setAlignment(Qt::AlignRight);
    edtClienteMac->setFixedWidth(90);
    caption->setBuddy(edtClienteMac);
    btn_ClienteMac = new QToolButton(ClientArea);
    btn_ClienteMac->setObjectName(QStringLiteral("btn_ClienteMac"));
    btn_ClienteMac->setText(QStringLiteral("..."));
    btn_ClienteMac->setToolTip(QStringLiteral("Pesquisar cliente (F3)"));
    // Without focus of its own, the button can be pressed while the cursor stays in whichever
    // field had it.
    btn_ClienteMac->setFocusPolicy(Qt::NoFocus);
    connect(btn_ClienteMac, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btn_ClienteMacClick(); }); });
    lblClienteMac = new QLabel(kTodos, ClientArea);
    lblClienteMac->setObjectName(QStringLiteral("lblClienteMac"));
    lblClienteMac->setMinimumWidth(220);
    QFont bold = lblClienteMac->font();
    bold.setBold(true);
    lblClienteMac->setFont(bold);
    QPalette navy = lblClienteMac->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblClienteMac->setPalette(navy);

    auto* customer = new QHBoxLayout;
    customer->setSpacing(4);
    customer->addWidget(edtClienteMac);
    customer->addWidget(btn_ClienteMac);
    customer->addWidget(lblClienteMac, 1);
    // Row 0 is left empty here because addDateRow fills it later with the derived dialog's dates.
    m_fields->addWidget(caption, 1, 0);
    m_fields->addLayout(customer, 1, 1);
    m_fields->setColumnStretch(1, 1);

    // F3 in the customer field presses its search button.
    auto* f3 = new QAction(edtClienteMac);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // Limits F3 to the moments when the customer field itself has the focus.
    f3->setShortcutContext(Qt::WidgetShortcut);
    edtClienteMac->addAction(f3);
    // Going through the button's click gives the key the same guarded path as the mouse.
    connect(f3, &QAction::triggered, btn_ClienteMac, &QToolButton::click);
    framework::setExitCheck(edtClienteMac, [this] { edtClienteMacExit(); });

    // Parented to the dialog and placed in no layout, so it floats above the fields; B_OKClick
    // positions it just before showing it.
    pnlReprocesso = new QLabel(QStringLiteral("Reprocessando, aguarde..."), this);
    pnlReprocesso->setObjectName(QStringLiteral("pnlReprocesso"));
    pnlReprocesso->setAlignment(Qt::AlignCenter);
    pnlReprocesso->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlReprocesso->setLineWidth(2);
    pnlReprocesso->setAutoFillBackground(true);
    pnlReprocesso->setFont(bold);
    pnlReprocesso->setFixedSize(260, 50);
    pnlReprocesso->hide();

    setFormSize(440, 170);
}

TF_ParametrosVendaDetalheReprocessar::~TF_ParametrosVendaDetalheReprocessar() = default;

QDate TF_ParametrosVendaDetalheReprocessar::hoje() {
    return host::Clock::now().date();
}

void TF_ParametrosVendaDetalheReprocessar::setSomenteLeitura(bool on) {
    // B_OKClick tests this flag again, so the lock does not depend on the button being disabled.
    m_somenteLeitura = on;
    B_OK->setEnabled(!on);
}

QString TF_ParametrosVendaDetalheReprocessar::searchStatement() {
    return QStringList{QStringLiteral("SELECT C.CODIGO_CLIENTE \"Código\","),
                       QStringLiteral("C.RAZAO_SOCIAL"),
                       QStringLiteral("\"Razão Social\","),
                       QStringLiteral("C.NOME_FANTAZIA \"Fantasia\""),
                       QStringLiteral("FROM VORDA_FIN.CLIENTE C"),
                       QStringLiteral("ORDER BY C.CODIGO_CLIENTE")}
        .join(u' ');
}

double TF_ParametrosVendaDetalheReprocessar::cliente() const {
    // A double holds a ten-digit code such as 9999999999 exactly, while a 32-bit integer would
    // overflow.
    return edtClienteMac->text().trimmed().toDouble(); // digits only; empty reads 0
}

QLineEdit* TF_ParametrosVendaDetalheReprocessar::dateEdit(const QString& name) {
    auto* edit = new QLineEdit(ClientArea);
    edit->setObjectName(name);
    // Each 9 requires a digit and the underscore marks an unfilled place. The slashes stay in
    // text(), so a completed field already has the shape that dateOf parses.
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    edit->setFixedWidth(90);
    return edit;
}

void TF_ParametrosVendaDetalheReprocessar::addDateRow(const QString& caption,
                                                      const QList<QWidget*>& widgets) {
    auto* label = new QLabel(caption, ClientArea);
    // The label's buddy is the first widget, so the date editor has to be listed before any
    // separator label.
    if (!widgets.isEmpty())
        label->setBuddy(widgets.first());
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    m_fields->addWidget(label, 0, 0);
    m_fields->addLayout(row, 0, 1);
}

QString TF_ParametrosVendaDetalheReprocessar::dateText(const QDate& date) {
    return date.toString(kDateFormat);
}

QDate TF_ParametrosVendaDetalheReprocessar::dateOf(QLineEdit* edit, const QString& caption) const {
    // text() leaves out unfilled places, so an untouched editor yields "//" and fails to parse, as
    // does an impossible day such as 31/02. The message uses displayText() instead, which shows
    // the underscores as the user sees them.
    const QDate date = QDate::fromString(edit->text(), kDateFormat);
    if (!date.isValid()) {
        host::showMessage(
            host::MessageKind::Error, QString(),
            QStringLiteral("Data inválida em \"%1\": \"%2\". Informe a data no formato dd/mm/aaaa.")
                .arg(caption, edit->displayText()));
        edit->setFocus();
        // Callers use the returned date without testing it, so Abort has to leave the method here.
        framework::Abort();
    }
    return date;
}

void TF_ParametrosVendaDetalheReprocessar::edtClienteMacExit() {
    // Makes the "all customers" meaning visible in the field instead of leaving it blank.
    if (edtClienteMac->text().trimmed().isEmpty())
        edtClienteMac->setText(QStringLiteral("0"));
    const double code = cliente();
    if (code == 0) {
        lblClienteMac->setText(kTodos);
        return;
    }
    // A code that does not exist leaves the label empty; it is still reprocessed as typed.
    const QVariant name = host::RetornaDescricao(m_connection, QStringLiteral("VORDA_FIN.CLIENTE"),
                                                 QStringLiteral("NOME_FANTAZIA"),
                                                 QStringLiteral("CODIGO_CLIENTE"), QString(), code);
    lblClienteMac->setText(name.toString());
}

void TF_ParametrosVendaDetalheReprocessar::btn_ClienteMacClick() {
    // The button takes no focus, so a date editor may still hold it; this moves it to the field
    // the search will fill.
    edtClienteMac->setFocus();
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant code = F_PesquisaGlobalXE->Open(searchStatement(), 1, 2, 3, pgWordSearch);
    // A null answer leaves the typed code and its label as they were.
    if (code.isNull())
        return;
    // Fixed notation with no decimals keeps every digit; the default format would turn 1234567
    // into 1.23457e+06.
    edtClienteMac->setText(QString::number(code.toDouble(), 'f', 0));
    // Setting the text from code does not count as leaving the field, so the label is refreshed
    // explicitly.
    edtClienteMacExit();
}

void TF_ParametrosVendaDetalheReprocessar::B_OKClick() {
    // The second test matters because events may arrive while the statement runs.
    if (m_somenteLeitura || m_reprocessando)
        return;
    // Leaving the field hands over what was typed (the customer's exit step runs).
    if (QWidget* focused = focusWidget(); focused && focused->hasFocus())
        focused->clearFocus();

    db::Query block(m_connection);
    // Validation comes before the flag and the panel, so a refused date leaves nothing to undo.
    if (!preparaBloco(block))
        return;
    // Bound here because the block text, with its :CLIENTE placeholder, is added by preparaBloco.
    // 0 is passed on as it is and stands for all customers.
    block.setParam(QStringLiteral("CLIENTE"), cliente());

    m_reprocessando = true;
    pnlReprocesso->move(rect().center() - pnlReprocesso->rect().center());
    pnlReprocesso->raise();
    pnlReprocesso->show();
    // Paints the panel at once instead of waiting for the event loop, which the statement is about
    // to hold up.
    pnlReprocesso->repaint();
    {
        // The panel goes before any error reaches the user.
        const auto done = qScopeGuard([this] {
            pnlReprocesso->hide();
            m_reprocessando = false;
        });
        dialogs::execSqlKeepingScreenPainted(m_connection, block);
    }
    // A failed run leaves by exception, so this is reached only on success, after the inner scope
    // has already hidden the panel.
    host::showMessage(host::MessageKind::Information, QString(),
                      QStringLiteral("Reprocessamento concluído com sucesso!"));
}

void TF_ParametrosVendaDetalheReprocessar::showEvent(QShowEvent* event) {
    TCF_Single_FormXE::showEvent(event);
    // Only the first show proposes dates, so hiding and showing the dialog again keeps what the
    // user typed. FormShow is also virtual, so it could not reach the derived class from the base
    // constructor.
    if (!m_shown) {
        m_shown = true;
        framework::guarded(this, [this] { FormShow(); });
    }
}

void TF_ParametrosVendaDetalheReprocessar::closeEvent(QCloseEvent* event) {
    // The procedure runs on: the dialog stays until it ends.
    if (m_reprocessando) {
        event->ignore();
        return;
    }
    TCF_Single_FormXE::closeEvent(event);
}
