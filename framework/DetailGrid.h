#pragma once

#include "framework/GlobalForm.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace framework {
// Marks a control or menu entry that writes to the database or opens a writing sub-dialog: the
// editor's read-only mode disables it.
inline constexpr const char* kWritesProperty = "writes";
void markWrites(QObject* controlOrAction, bool writes = true);
} // namespace framework

// State of one component saved by read-only mode.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    QAbstractItemView::EditTriggers EditTriggers;
};

// Base of the modal screens that edit the current record of a record set owned by the caller:
// store / discard / new / close with their toolbar and menu, the save question on closing,
// read-only mode, the focused field's exit check before storing, and title-click sorting.
class TCF_DetailGridXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_DetailGridXE(QWidget* parent = nullptr);
    ~TCF_DetailGridXE() override;

    db::RecordSet* MainTable = nullptr; // not owned
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects; // states saved by read-only mode (no fixed limit)
    QPointer<QWidget> FirstTabField;

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;

    // Entry operations: each shows the screen modally and returns when it closes.
    void NovoRegistro(db::RecordSet& MTable);
    void AlteraRegistro(db::RecordSet& MTable);
    void ExcluiRegistro(db::RecordSet& MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::RecordSet& MTable);

    // Record actions.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Sorts a record set by one column: rewrites the ORDER BY lines of its SQL and reopens it.
    static void CliqueTitulo(db::RecordSet& query, const QString& fieldName);
    // Makes a grid over a record-set model sortable by clicking its titles.
    void enableTitleSort(QTableView* grid);

    // Screen steps. A replacement of B_GravaClick/B_NovoClick runs its own checks and calls the base.
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

    // The restriction query, on MainTable's connection.
    void readRestrictions();
    bool isReadOnlyMode() const { return m_readOnly; }
    // Controls made after the screen was shown (pages made on first use) follow its read-only mode.
    void adoptLateControls(QWidget* root);

    // A further unsaved change the close question must consider (e.g. another record set of the row).
    void addPendingChangeTest(std::function<bool()> test);

    // How the screen is shown by the entry operations (modal by default).
    virtual int showModal();

protected:
    // The show step: focuses FirstTabField. A screen re-initialising its controls for each record
    // extends it (calling the base); it runs at each show and after "&Novo".
    virtual void FormShowSteps();
    // Yes / No answers of the close question. A screen with its own save sequence replaces them.
    virtual void saveOnClose();
    virtual void discardOnClose();
    // Read-only mode, each time the screen becomes active.
    void FormActivate();
    // Closing by any means; false keeps the screen open.
    bool FormClose();
    bool FormKeyPress(QKeyEvent* event, QWidget* focused) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    db::RecordSet& table() const; // MainTable, which the entry operations set
    void enterReadOnlyMode();
    void undoReadOnlyMode();
    // Disables `o`, keeping its state to give back when read-only mode ends.
    void lockForReading(QObject* o, const QString& kind, QSet<QObject*>& seen);
    // Every control, action and grid under `root` that writes.
    void lockWritingControls(QWidget* root, QSet<QObject*>& seen);
    void cancelIfEditing();
    bool hasPendingChanges() const;

    bool m_readOnly = false;
    bool m_showStepSuspended = false;
    std::vector<std::function<bool()>> m_pendingChangeTests;
};
