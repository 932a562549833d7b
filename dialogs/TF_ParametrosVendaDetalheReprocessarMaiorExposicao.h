#pragma once

#include "TF_ParametrosVendaDetalheReprocessar.h"

// "Reprocessar Maior Exposição Cliente": recomputes in the host the largest exposure of a customer
// (or of all customers) as of a base date.
class TF_ParametrosVendaDetalheReprocessarMaiorExposicao : public TF_ParametrosVendaDetalheReprocessar {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorExposicao(db::Connection& connection,
                                                                QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheReprocessarMaiorExposicao() override;

    // As the credit-and-collection tab opens it: shown modally ("&Reprocessar" locked when the
    // editor is read-only), then released.
    static void abrir(QWidget* parent, db::Connection& connection, bool readOnly);

    QLineEdit* edtDataBase = nullptr;

protected:
    void FormShow() override;
    bool preparaBloco(db::Query& block) override;
};
