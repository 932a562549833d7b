/*
 * Provides the frame of a report screen: its tool buttons start actions held in std::function
 * members, and helper methods show or export a report. A click goes through runGuarded(), which
 * takes the focus off the current field, drops the click if an action is still running, and
 * otherwise runs the action under framework::guarded. BotaoClicado is the state the clicks share.
 */
#include "PrintForm.h"

#include "Abort.h"
#include "PreviewForm.h"
#include "RelatorioExportar.h"
#include "ReportExport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

TF_Print_FormXE::TF_Print_FormXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("F_Print_FormXE"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    B_Exportar =
        addToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia =
        addToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair =
        addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    addToolSeparator(QStringLiteral("ToolButton1"));
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);

    // The lambdas read the action members at the moment of the click, so a derived screen can fill
    // them after this constructor has run.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { runGuarded(EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { runGuarded(EventoImprimeFilho); });
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    BotaoClicado = false;
}

TF_Print_FormXE::~TF_Print_FormXE() = default;

// An action may run its own event loop, as Preview() does, and clicks can arrive meanwhile;
// BotaoClicado turns those away. An empty action does nothing.
void TF_Print_FormXE::runGuarded(const std::function<void()>& action) {
    // Pending input is taken before the report reads it.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Clears the flag on every way out, an exception included; otherwise the buttons would stay
    // dead after a failed report.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    if (action)
        framework::guarded(this, action);
}

bool TF_Print_FormXE::FormKeyPress(QKeyEvent* event, QWidget* focused) {
    // Keys in a multi-line text box are not offered to the base form, so Enter can break a line
    // there.
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    return TCF_Global_FormXE::FormKeyPress(event, focused);
}

void TF_Print_FormXE::Preview(const framework::Report& report) {
    // exec() returns once the window is closed, so the report has to live just as long as this
    // call.
    TCF_PreviewXE preview(report, this);
    preview.exec();
}

void TF_Print_FormXE::exportar_relatorio(db::RecordSet* Q_Registro, const framework::Report* ppRelatorio,
                                         int NumeroTotalColunas) {
    TF_RelatorioExportarXE screen(this);
    // The fields must be set before exec(), which blocks until the screen closes; the record set
    // and the report have to stay alive until then.
    screen.Q_Registro = Q_Registro;
    screen.ppRelatorio = ppRelatorio;
    screen.NumeroTotalColunas = NumeroTotalColunas;
    screen.exec();
}

// The two file exports do not pass through runGuarded() themselves; BotaoClicado covers them just
// when they are called from an action.
bool TF_Print_FormXE::exportar_pdf(const framework::Report& report, const QString& path) {
    return framework::exportPdf(report, path);
}

bool TF_Print_FormXE::exportar_excel2(const db::RecordSet& recordSet, const QString& path) {
    return framework::exportSpreadsheet(recordSet, path);
}
