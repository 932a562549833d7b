#pragma once

#include "AdminTools.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QTabWidget;

namespace erphost {

// One innermost page of a tab structure: the tab captions from the top down, and the tab control and
// index to select at each level, outermost first.
struct TabPath {
    QStringList captions;
    std::vector<std::pair<QTabWidget*, int>> selection;
};

// Every innermost page reachable from the tabs of `top` (a page with two inner tab controls leads to
// the pages of both); hidden tabs are left out.
std::vector<TabPath> innermostTabs(QTabWidget* top);

// The picture name of a tab path: "editor-" and each caption in ASCII lower case, words joined by
// '-', levels by "--" (e.g. "editor-faturamento--nota-fiscal-eletronica--geral").
QString editorPictureName(const QStringList& captions);

// Renders the module's screens without a display into PNG files in `folder`: the list, the editor on
// every innermost tab, the sub-dialogs, the read-only user's locked editor, the search dialog, the
// report window, the export screen and the preview.
// Message boxes are answered by the unattended policy (never Yes) and an error box fails the run.
// 0 on success.
int renderScreenshots(const Login& login, const QString& folder);

} // namespace erphost
