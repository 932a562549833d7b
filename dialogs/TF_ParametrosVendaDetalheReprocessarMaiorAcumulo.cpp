/*
 * Supplies the period fields and the procedure call for recalculating accumulated debt through the
 * shared reprocessing dialog. FormShow proposes a single past day worked out from the server's
 * date. When the user confirms, the base calls preparaBloco, which checks both dates against the
 * workstation's date and fills the block, after which the base binds the customer and runs it.
 */
#include "TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"

#include "db/Query.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(
    db::Connection& connection, QWidget* parent)
    : TF_ParametrosVendaDetalheReprocessar(connection, parent) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorAcumulo"));
    setWindowTitle(QStringLiteral("Reprocessar Maior Acúmulo"));
    edtDataInicial = dateEdit(QStringLiteral("edtDataInicial"));
    auto* ate = new QLabel(QStringLiteral("até"), ClientArea);
    edtDataFinal = dateEdit(QStringLiteral("edtDataFinal"));
    addDateRow(QStringLiteral("Período"), {edtDataInicial, ate, edtDataFinal});
    // The customer field was created earlier by the base constructor, so without these calls Tab
    // would visit it before the dates.
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, edtClienteMac);
}

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::~TF_ParametrosVendaDetalheReprocessarMaiorAcumulo() =
    default;

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::abrir(QWidget* parent, db::Connection& connection,
                                                             bool readOnly) {
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo dialog(connection, parent);
    dialog.setSomenteLeitura(readOnly);
    dialog.exec();
}

QDate TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::inicioProposto(const QDate& dataServidor) {
    // Goes back two weekdays, stepping over the weekend: Sunday and Monday give Thursday, Tuesday
    // gives Friday, Wednesday gives Monday and Saturday gives Thursday. Holidays are not
    // considered.
    switch (dataServidor.dayOfWeek()) {
    case Qt::Sunday:
        return dataServidor.addDays(-3);
    case Qt::Monday:
    case Qt::Tuesday:
        return dataServidor.addDays(-4);
    default:
        return dataServidor.addDays(-2);
    }
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::propoePeriodo(const QDate& dataServidor) {
    const QString inicio = dateText(inicioProposto(dataServidor));
    edtDataInicial->setText(inicio);
    edtDataFinal->setText(inicio);
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::FormShow() {
    propoePeriodo(host::DataHoraServidor(connection()).date());
    edtDataInicial->setFocus();
}

bool TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::preparaBloco(db::Query& block) {
    // Either call abandons the run when its date is unreadable, so the comparison below sees two
    // valid dates.
    const QDate inicio = dateOf(edtDataInicial, QStringLiteral("Período"));
    const QDate fim = dateOf(edtDataFinal, QStringLiteral("até"));
    const QDate today = hoje();
    // Both ends must lie before today: on a Wednesday, Tuesday is the latest day accepted.
    if (inicio >= today || fim >= today) {
        host::showMessage(
            host::MessageKind::Information, QString(),
            QStringLiteral("Não é permitido reprocessar datas igual ou superior a data de hoje. Por "
                           "favor, informe outro período e repita a operação!"));
        return false;
    }
    block
        .add(QStringLiteral(" BEGIN VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, "
                            ":DATA_INICIO, :DATA_FIM);"))
        .add(QStringLiteral("  COMMIT; end;"));
    // The names must match the placeholders in the text above; :CLIENTE is left for the base to
    // bind.
    block.setParam(QStringLiteral("DATA_INICIO"), inicio);
    block.setParam(QStringLiteral("DATA_FIM"), fim);
    return true;
}
