/*
 * Builds the common frame of a dialog screen, a toolbar strip above a stretching client area, and
 * steers the Enter key through its fields. The form installs itself as a filter on the
 * application, so a key press passes through eventFilter before the focused control gets it. A
 * plain Enter goes on to FormKeyPress, which picks the next grid column, the next field or the
 * control's own handling. Two dynamic properties on the widgets, set by the mark functions, change
 * that choice. Size and position are settled at the first show, so the sizing calls belong before
 * it.
 */
#include "GlobalForm.h"

#include "framework/Abort.h"

#include "db/RecordStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {

namespace {
constexpr const char* kModernGrid = "modernGrid";
}

// Grids are classic by default: a property that was never set reads as an invalid QVariant, hence
// false. A null widget gives false, because the failed cast ends the test before property() is
// reached.
bool isClassicGrid(const QWidget* w) {
    return qobject_cast<const QTableView*>(w) && !w->property(kModernGrid).toBool();
}

void markModernGrid(QWidget* grid) {
    grid->setProperty(kModernGrid, true);
}

// eventFilter reads this property by the same literal name, so the two must change together.
void markKeepsEnter(QWidget* field) {
    field->setProperty("pvKeepsEnter", true);
}

} // namespace framework

namespace {

QWidget* whitePanel(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // A child widget paints its palette's Window colour only with auto-fill on; without it the
    // white would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

} // namespace

TCF_Global_FormXE::TCF_Global_FormXE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CF_Global_FormXE"));
    setWindowTitle(QStringLiteral("CF_Global_FormXE"));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = whitePanel(this, QStringLiteral("Panel_ToolBar"));
    auto* strip = new QVBoxLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    Panel_TopToolBar = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    strip->addWidget(Panel_TopToolBar);

    ToolBar1 = whitePanel(Panel_ToolBar, QStringLiteral("ToolBar1"));
    m_toolLayout = new QHBoxLayout(ToolBar1);
    m_toolLayout->setContentsMargins(2, 0, 2, 2);
    m_toolLayout->setSpacing(0);
    // The stretch takes the free width, keeping the buttons to the left and trailing widgets to
    // the right.
    m_toolLayout->addStretch(1);
    strip->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    strip->addWidget(Bevel_Panel);

    outer->addWidget(Panel_ToolBar);

    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    outer->addWidget(ClientArea, 1);

    // Keyboard preview: the screen sees every key before the focused control.
    qApp->installEventFilter(this);
}

TCF_Global_FormXE::~TCF_Global_FormXE() {
    // qApp is null once the application object is gone, which a form may outlive.
    if (qApp)
        qApp->removeEventFilter(this);
}

QToolButton* TCF_Global_FormXE::addToolButton(const QString& name, const QString& caption,
                                              const QString& hint) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedSize(70, 26);
    // Toolbar buttons never take the focus, so the field being edited keeps it.
    b->setFocusPolicy(Qt::NoFocus);
    // Inserts just before the last item, the stretch: with two buttons the layout holds three
    // items, and the new one goes in at index 2.
    m_toolLayout->insertWidget(m_toolLayout->count() - 1, b);
    return b;
}

void TCF_Global_FormXE::addToolSeparator(const QString& name) {
    auto* sep = new QFrame(ToolBar1);
    sep->setObjectName(name);
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setFixedWidth(8);
    m_toolLayout->insertWidget(m_toolLayout->count() - 1, sep);
}

// Appends after the stretch. From then on the last item is this widget and no longer the stretch,
// so buttons and separators have to be added first to stay on the left.
void TCF_Global_FormXE::addTrailingToolWidget(QWidget* widget) {
    widget->setParent(ToolBar1);
    m_toolLayout->addWidget(widget, 0, Qt::AlignVCenter);
}

// Changing window flags makes Qt hide a window that is already visible, so this is meant to be
// called before the first show. It does not lift a fixed size set by setFormSize.
void TCF_Global_FormXE::setResizable(bool on) {
    m_resizable = on;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !on);
    setWindowFlag(Qt::WindowMaximizeButtonHint, on);
    setSizeGripEnabled(on);
}

void TCF_Global_FormXE::setFormSize(int width, int height) {
    setFixedSize(width, height);
}

void TCF_Global_FormXE::SetFlagKey(db::RecordSet& DataSet, const QStringList& Keys) {
    // The db:: qualifier is needed: an unqualified call would find this member again and recurse
    // without end.
    db::SetFlagKey(DataSet, Keys);
}

void TCF_Global_FormXE::SetFlagField(db::RecordSet& DataSet, const QStringList& Field,
                                     db::UpdateFlags Flags) {
    db::SetFlagField(DataSet, Field, Flags);
}

// `focused` must not be null. The result goes back through eventFilter: true swallows the key,
// false lets the control receive it too. A classic grid therefore still gets its Enter, but with
// the current column already moved.
bool TCF_Global_FormXE::FormKeyPress(QKeyEvent* event, QWidget* focused) {
    Q_UNUSED(event);
    if (framework::isClassicGrid(focused)) {
        moveToNextColumn(focused);
        return false;
    }
    // A cell editor inside a grid takes Enter to finish the cell.
    for (auto* p = focused->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;
    moveToNextField();
    return true;
}

void TCF_Global_FormXE::moveToNextColumn(QWidget* grid) {
    auto* view = qobject_cast<QAbstractItemView*>(grid);
    if (!view || !view->model())
        return;
    const auto* model = view->model();
    const int columns = model->columnCount();
    if (columns == 0 || model->rowCount() == 0)
        return;
    QModelIndex current = view->currentIndex();
    // Without a current cell the walk starts at row 0, column 0. Otherwise the row stays: in a
    // grid of 5 columns, column 4 gives 5, which wraps to column 0 of the same row.
    const int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? current.column() + 1 : 0;
    if (column >= columns)
        column = 0;
    view->setCurrentIndex(model->index(row, column));
}

void TCF_Global_FormXE::moveToNextField() {
    focusNextChild();
}

bool TCF_Global_FormXE::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands a key first to the native window object, which is no widget, and then to the
    // focused widget; the type test skips the first and makes the cast below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a modifier
        // here.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        // The filter sees keys of every window, so the form takes only its own. An ignored key is
        // offered to each parent in turn, and the focus test keeps it from being handled again
        // there.
        if (enter && mods == Qt::NoModifier && w->window() == this && w == QApplication::focusWidget() &&
            !w->property("pvKeepsEnter").toBool()) {
            // Starts as true so that, if guarded returns without FormKeyPress having finished, the
            // key is not passed on as well.
            bool consumed = true;
            framework::guarded(this, [&] { consumed = FormKeyPress(key, w); });
            return consumed;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCF_Global_FormXE::keyPressEvent(QKeyEvent* event) {
    // Enter never presses a default button and Escape does not close: screens close through
    // their own actions, so the close step always runs.
    switch (event->key()) {
    // These keys arrive here when no child accepted them, such as an Enter with Shift that
    // eventFilter let through.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TCF_Global_FormXE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs once per form, so a screen that is hidden and shown again keeps the place the user gave
    // it.
    if (!m_centred) {
        m_centred = true;
        // Equal minimum and maximum mean setFormSize already fixed the size; otherwise the size
        // reached at first show becomes the fixed one.
        if (!m_resizable && minimumSize() != maximumSize())
            setFixedSize(size());
        if (auto* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // Room for the window's frame and title.
            if (m_resizable)
                resize(size().boundedTo(area.size() - QSize(16, 40)));
            // Centres within the area free of taskbars: an 800 × 600 form on a 1920 × 1040 area at
            // the origin moves to (560, 220).
            move(area.center() - rect().center());
        }
    }
}
