#pragma once

#include <QObject>
#include <QString>

class TF_ParametrosVendaDetalhe;

namespace framework {
class PropertyGrid;
}

namespace editor::faturamento {

// The invoicing settings grid at the top of "Faturamento": its rows, the rules of the rows that
// govern others, and the three lookup rows that are checked when their text is committed.
class FaturamentoGrid : public QObject {
    Q_OBJECT
public:
    explicit FaturamentoGrid(TF_ParametrosVendaDetalhe& editor);

    framework::PropertyGrid* DBVerticalGrid_Faturamento = nullptr;

    // "N" while a typed lookup value waits for its check, "S" after a refused one.
    QString ValidaCampo = QStringLiteral("N");

    // The rules the editor applies as a row is read in.
    void applyPendingStubDays(); // pending-stub days
    void applyQuotaDays();       // quota days
    // The record's part of the two rules above (days cleared while an existing row is edited with the
    // switch off), whether or not the grid was made.
    static void clearDaysOfSwitchesOff(TF_ParametrosVendaDetalhe& editor);
    void applyPreferredKindQuota();
    void applyInvoicingDate();
    // The tab became the active one: categories open.
    void tabShown();

    // Value rules of the rows.
    void R1_CanhotoPendente();
    void R2_ControleDataFaturamento();
    void R3_FaturamentoCota();
    void R4_LimitarCota();
    void R5_HoraSaida();

private:
    void bindLookups();
    // A lookup row's committed text: checked against its table, key and description copied.
    struct LookupRow;
    void validateLookup(const LookupRow& row, const QString& text);
    void searchLookup(const LookupRow& row);
    bool editing() const;
    int valueOf(const QString& column) const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
