#pragma once

#include "TF_ParametrosVendaDetalheReprocessar.h"

// "Reprocessar Maior Acúmulo": recomputes in the host the largest accumulated debt of a customer (or
// of all customers) over a past period.
class TF_ParametrosVendaDetalheReprocessarMaiorAcumulo : public TF_ParametrosVendaDetalheReprocessar {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(db::Connection& connection,
                                                              QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheReprocessarMaiorAcumulo() override;

    // As the credit-and-collection tab opens it: shown modally ("&Reprocessar" locked when the
    // editor is read-only), then released.
    static void abrir(QWidget* parent, db::Connection& connection, bool readOnly);

    // The start of the proposed period for the server's date (the end is the same day): a few days
    // back, by weekday, so the last closed business day is proposed.
    static QDate inicioProposto(const QDate& dataServidor);
    // Fills both date fields with the proposed period.
    void propoePeriodo(const QDate& dataServidor);

    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;

protected:
    void FormShow() override;
    bool preparaBloco(db::Query& block) override;
};
