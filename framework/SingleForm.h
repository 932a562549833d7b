#pragma once

#include "GlobalForm.h"

class QAction;
class QMenu;
class QToolButton;

// A screen that needs only a close button: "&Sair" on the toolbar and in its pop-up menu (Ctrl+F4).
// The pop-up menu also carries "Localizar" (F9) and "Limpar Filtro" (F10), hidden unless a derived
// screen shows them.
class TCF_Single_FormXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_Single_FormXE(QWidget* parent = nullptr);
    ~TCF_Single_FormXE() override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* LimparFiltro1 = nullptr;

protected:
    virtual void B_SairClick();
};

// A consultation screen: the single-purpose screen under another name.
class TCF_Consult_FormXE : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TCF_Consult_FormXE(QWidget* parent = nullptr);
    ~TCF_Consult_FormXE() override;
};
