/*
 * Supplies the single base-date field and the procedure call for recalculating a customer's
 * largest exposure through the shared reprocessing dialog. The first show proposes the server's
 * current date, and the base later calls preparaBloco to check it and fill the block before
 * binding the customer and running it.
 */
#include "TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"

#include "db/Query.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QLineEdit>

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::TF_ParametrosVendaDetalheReprocessarMaiorExposicao(
    db::Connection& connection, QWidget* parent)
    : TF_ParametrosVendaDetalheReprocessar(connection, parent) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorExposicao"));
    setWindowTitle(QStringLiteral("Reprocessar Maior Exposição Cliente"));
    edtDataBase = dateEdit(QStringLiteral("edtDataBase"));
    addDateRow(QStringLiteral("Data Base"), {edtDataBase});
    // Puts the date ahead of the customer field, which the base constructor created first.
    setTabOrder(edtDataBase, edtClienteMac);
}

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::~TF_ParametrosVendaDetalheReprocessarMaiorExposicao() =
    default;

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::abrir(QWidget* parent, db::Connection& connection,
                                                               bool readOnly) {
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao dialog(connection, parent);
    dialog.setSomenteLeitura(readOnly);
    dialog.exec();
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::FormShow() {
    // The proposal follows the server's clock, whereas preparaBloco compares with the
    // workstation's.
    edtDataBase->setText(dateText(host::DataHoraServidor(connection()).date()));
    edtDataBase->setFocus();
}

bool TF_ParametrosVendaDetalheReprocessarMaiorExposicao::preparaBloco(db::Query& block) {
    // An unreadable date ends the run inside dateOf, so what follows works on a valid one.
    const QDate base = dateOf(edtDataBase, QStringLiteral("Data Base"));
    // Today itself may be reprocessed.
    if (base > hoje()) {
        host::showMessage(
            host::MessageKind::Information, QString(),
            QStringLiteral(
                "Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema."));
        return false;
    }
    // The COMMIT belongs to the block itself, so the recalculation is committed by the same
    // statement that performs it.
    block
        .add(QStringLiteral(" BEGIN VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, "
                            ":DATA_BASE);"))
        .add(QStringLiteral("  COMMIT; end;"));
    block.setParam(QStringLiteral("DATA_BASE"), base);
    return true;
}
