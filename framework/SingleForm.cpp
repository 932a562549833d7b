/*
 * Builds the close button and the pop-up menu that simple screens share. The menu's close entry
 * clicks the button, so both ways out reach the virtual B_SairClick through the same guarded call.
 * The other two entries are created switched off and wait for a derived screen to enable and
 * connect them.
 */
#include "SingleForm.h"

#include "Abort.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TCF_Single_FormXE::TCF_Single_FormXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("CF_Single_FormXE"));
    B_Sair =
        addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { B_SairClick(); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto entry = [this](const QString& name, const QString& caption, const QKeySequence& key) {
        auto* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the shortcut works anywhere in the screen
        return a;
    };
    Sair1 = entry(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Going through the button means that a disabled B_Sair also blocks Ctrl+F4, since click()
    // does nothing on a disabled button.
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    Localizar1 = entry(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_F9));
    LimparFiltro1 =
        entry(QStringLiteral("LimparFiltro1"), QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    // Hidden entries keep no live shortcut either.
    for (QAction* a : {Localizar1, LimparFiltro1}) {
        // A derived screen that wants one of these entries has to set both flags again; making it
        // visible alone leaves it disabled.
        a->setVisible(false);
        a->setEnabled(false);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the widget's own coordinates, while popup() expects global
    // ones.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

TCF_Single_FormXE::~TCF_Single_FormXE() = default;

void TCF_Single_FormXE::B_SairClick() {
    close();
}

TCF_Consult_FormXE::TCF_Consult_FormXE(QWidget* parent) : TCF_Single_FormXE(parent) {
    setObjectName(QStringLiteral("CF_Consult_FormXE"));
}

TCF_Consult_FormXE::~TCF_Consult_FormXE() = default;
