#pragma once

#include <QString>
#include <QVariant>

namespace db {
class RecordSet;
}

namespace parametros {

// What the validation before saving reads from, and does to, the editor open on the record.
// The editor implements it; without an open editor the validation runs with none.
class EditorAccess {
public:
    virtual ~EditorAccess() = default;
    // Selects the tab and inner tab of the control bound to the column and focuses the control when it
    // can take focus (a control on a page that is not showing cannot).
    virtual void focusColumn(const QString& column) = 0;
    // Focuses the control bound to the column only when it can take focus where it is: no tab is selected.
    virtual void focusColumnInPlace(const QString& column) { (void)column; }
    // The same for a control named by its objectName (controls bound to no column).
    virtual void focusControl(const QString& objectName) = 0;
    // Public field of the editor: LeConfiguracao("plano_contas_unificado") read when it opened.
    virtual int planoContasUnificado() const = 0;
    // Column "nome" of the current row of the editor's company list (Q_Empresa).
    virtual QString companyName() const = 0;
    // The whole text of the memo mmDados (bound to DADOS_ADICIONAIS_DANFE).
    virtual QString dadosAdicionaisDanfe() const = 0;
    // A record set of the editor by name (Q_Permissao_Agente, Q_ContaContabilAnt, Q_ContaContabil, …);
    // null when the editor has none.
    virtual db::RecordSet* recordSet(const QString& name) = 0;
    // The text of a control by objectName (an unbound edit); empty when there is none.
    virtual QString controlText(const QString& objectName) const = 0;
    // True when the control bound to the column (or a part of it) has the keyboard focus.
    virtual bool columnHasFocus(const QString& column) const = 0;
    // After an account check: the cost-object control of the column is locked (filled or cleared by
    // the check) or open for typing.
    virtual void showCostObject(const QString& costObjectColumn, bool editable) {
        (void)costObjectColumn;
        (void)editable;
    }
};

} // namespace parametros
