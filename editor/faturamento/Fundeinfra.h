#pragma once

#include <QObject>
#include <QString>
#include <array>

class QLabel;
class QToolButton;
class QWidget;
class TF_ParametrosVendaDetalhe;

namespace framework {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › " Fundeinfra ": the payable title that collects the infrastructure-fund
// contribution — its switch, the six codes of the title with their searches and checks, and the
// prefix, due day and collection settings.
class FundeinfraTab : public QObject {
    Q_OBJECT
public:
    // The six codes, in the order of the page.
    enum Code { TipoImposto, ContaContabil, Fornecedor, Especie, EmpresaLocal, ObjetoCusto, CodeCount };

    explicit FundeinfraTab(TF_ParametrosVendaDetalhe& editor);

    // Handlers. The switch opens or closes the codes; unticked by the user, it also clears them.
    void HabilitaFundeinfra(bool clearCodes);
    // The page is shown: the descriptions of the stored codes.
    void TS_FundeinfraShow();
    void PageControl4Change();
    // The exit check of a code edit; throws SilentAbort when it refuses the code (after its message).
    void codeExit(Code code);
    void searchClick(Code code);

    // The statements of the searches for the current row.
    QString searchStatement(Code code) const;

    // Components.
    framework::DBCheckBox* cbkGerarFundeinfra = nullptr;
    framework::DBRadioGroup* rgRecolhimento = nullptr;
    struct Field {
        framework::DBEdit* edit = nullptr;
        QToolButton* button = nullptr;
        QLabel* description = nullptr;
    };
    std::array<Field, CodeCount> fields{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool editable() const;
    bool editing() const;
    // The row may be changed by this user (a reader's row is never written).
    bool mayWrite() const;
    // The description shown; the tax type's also goes into the record unless only the view changes.
    void setDescription(Code code, const QVariant& text, bool intoRecord = true);
    void clearCode(Code code);
    // The session's company, written into statements as a number.
    QString sessionCompany() const;
    void costObjectExit();
    // The edits take the window colour while the switch is on, the menu colour otherwise.
    void paintEdits(bool on);

    TF_ParametrosVendaDetalhe& m_editor;
    QWidget* m_page = nullptr;
};

} // namespace editor::faturamento
