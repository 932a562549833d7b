#pragma once

#include "db/RecordSet.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QToolButton;
class QVBoxLayout;

namespace framework {

// A grid the Enter key walks column by column (a plain record grid). Grids that handle Enter
// themselves (editable modern grids, property grids) are marked with markModernGrid.
bool isClassicGrid(const QWidget* w);
void markModernGrid(QWidget* grid);
// A field that acts on Enter itself (a search box): the screen does not move on from it.
void markKeepsEnter(QWidget* field);

} // namespace framework

// Common ancestor of every screen: the white toolbar strip on top, the client area below it,
// fixed border, centred, and the Enter key moving through the fields.
class TCF_Global_FormXE : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_FormXE(QWidget* parent = nullptr);
    ~TCF_Global_FormXE() override;

    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    // Where a screen puts its controls (below the strip).
    QWidget* ClientArea = nullptr;

    // A flat 70 × 26 toolbar button, caption under the glyph, appended to ToolBar1.
    QToolButton* addToolButton(const QString& name, const QString& caption, const QString& hint);
    void addToolSeparator(const QString& name = QString());
    // A widget at the right end of the toolbar, after the buttons' space.
    void addTrailingToolWidget(QWidget* widget);
    // Fixed size of the whole screen (not resizable), centred on the screen when shown.
    void setFormSize(int width, int height);
    // Screens are not resizable unless they ask to be.
    // A resizable screen can also be maximised, and is never larger than the screen at first show.
    void setResizable(bool on);

    static void SetFlagKey(db::RecordSet& DataSet, const QStringList& Keys);
    static void SetFlagField(db::RecordSet& DataSet, const QStringList& Field, db::UpdateFlags Flags);

protected:
    // Enter handling; returns true when the key was consumed. Screens may replace it.
    virtual bool FormKeyPress(QKeyEvent* event, QWidget* focused);
    // Moves the current column of a classic grid one to the right, wrapping to the first.
    static void moveToNextColumn(QWidget* grid);
    void moveToNextField();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_toolLayout = nullptr;
    bool m_centred = false;
    bool m_resizable = false;
};
