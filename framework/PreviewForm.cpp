/*
 * Shows a report on screen one page at a time, as an image drawn at the chosen zoom. Page changes
 * go through showPage(), which keeps the page in range, updates the page box and buttons and calls
 * render(); a new zoom, or a new window size under a fitted zoom, calls render() alone. render()
 * asks scaleForZoom() for the scale and puts the drawn page in a label inside the scroll area. The
 * report is held by reference, so it must outlive the window.
 */
#include "PreviewForm.h"

#include "Abort.h"
#include "DesktopServices.h"
#include "NumEdit.h"
#include "Report.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The values are the positions of the first three entries of CB_Zoom, so their order must match
// the order in which the constructor adds them.
enum Zoom { PageWidth, WholePage, NormalSize };
// Listed in CB_Zoom straight after the three named zooms: entry 3 of the list is 10%, entry 5 is
// 50%.
constexpr int kPercents[] = {10, 25, 50, 75, 100, 150};

// The button takes no focus, so a click leaves the cursor in the page box and does not set off its
// editingFinished.
QToolButton* navButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The order matters: the zoom list is filled before its signal is connected, because adding the
// first entry already changes the current index and would call render() before PageView exists.
// showPage(1) comes last, when the widgets it touches are all there.
TCF_PreviewXE::TCF_PreviewXE(const framework::Report& report, QWidget* parent)
    : TCF_Global_FormXE(parent), m_report(report) {
    setObjectName(QStringLiteral("CF_PreviewXE"));
    setWindowTitle(QStringLiteral("Visualização"));
    setResizable(true);
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    B_Sair =
        addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { framework::printReport(m_report, this); }); });
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);

    auto* outer = new QVBoxLayout(ClientArea);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    CB_Zoom = new QComboBox(ClientArea);
    CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    CB_Zoom->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                       QStringLiteral("Tamanho Normal")});
    for (const int p : kPercents)
        CB_Zoom->addItem(QStringLiteral("%1%").arg(p));
    B_Primeira = navButton(ClientArea, QStringLiteral("B_Primeira"), QStringLiteral("|<"),
                           QStringLiteral("Primeira página"));
    B_Anterior = navButton(ClientArea, QStringLiteral("B_Anterior"), QStringLiteral("<"),
                           QStringLiteral("Página anterior"));
    E_Pagina = new TNumEdit(ClientArea);
    E_Pagina->setObjectName(QStringLiteral("E_Pagina"));
    E_Pagina->setDecimals(0);
    E_Pagina->setShowSeparator(false);
    E_Pagina->setFixedWidth(60);
    L_Paginas = new QLabel(ClientArea);
    L_Paginas->setObjectName(QStringLiteral("L_Paginas"));
    B_Proxima = navButton(ClientArea, QStringLiteral("B_Proxima"), QStringLiteral(">"),
                          QStringLiteral("Próxima página"));
    B_Ultima = navButton(ClientArea, QStringLiteral("B_Ultima"), QStringLiteral(">|"),
                         QStringLiteral("Última página"));
    bar->addWidget(CB_Zoom);
    bar->addSpacing(12);
    for (QWidget* w :
         std::initializer_list<QWidget*>{B_Primeira, B_Anterior, E_Pagina, L_Paginas, B_Proxima, B_Ultima})
        bar->addWidget(w);
    bar->addStretch(1);
    outer->addLayout(bar);

    ScrollBox = new QScrollArea(ClientArea);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget() hands the label over to the scroll area, which
    // deletes it.
    PageView = new QLabel;
    PageView->setObjectName(QStringLiteral("PageView"));
    ScrollBox->setWidget(PageView);
    outer->addWidget(ScrollBox, 1);

    const int pages = pageCount();
    E_Pagina->setRange(1, pages);
    L_Paginas->setText(QStringLiteral("de %1").arg(pages));
    connect(B_Primeira, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(B_Anterior, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(B_Proxima, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(B_Ultima, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    // Also fires when the box loses the focus; a number outside the report's pages is then ignored
    // and the shown page stays.
    connect(E_Pagina, &QLineEdit::editingFinished, this, [this] {
        if (E_Pagina->inRange())
            showPage(int(E_Pagina->Value()));
    });
    connect(CB_Zoom, &QComboBox::currentIndexChanged, this, [this] { render(); });
    resize(900, 700);
    showPage(1);
}

TCF_PreviewXE::~TCF_PreviewXE() = default;

int TCF_PreviewXE::pageCount() const {
    return m_report.pageCount();
}

// Takes a 1-based page and stores it 0-based. In a report of 10 pages, 0 becomes page 1 (m_page 0)
// and 12 becomes page 10 (m_page 9), so the previous and next buttons can pass their sum
// unchecked.
void TCF_PreviewXE::showPage(int page) {
    m_page = std::clamp(page, 1, pageCount()) - 1;
    E_Pagina->setValue(currentPage());
    B_Primeira->setEnabled(m_page > 0);
    B_Anterior->setEnabled(m_page > 0);
    B_Proxima->setEnabled(currentPage() < pageCount());
    B_Ultima->setEnabled(currentPage() < pageCount());
    render();
}

// The result is in pixels per point, a point being 1/72 inch: at 96 dpi the normal size is 96 / 72
// = 1.33 and 50% is 0.67. The fitted zooms divide the free room by the page size, and their floor
// of 0.05 keeps the scale positive in a tiny window.
double TCF_PreviewXE::scaleForZoom() const {
    const QSizeF page = m_report.pageSizePoints();
    const double screen = double(logicalDpiX()) / 72.0;
    // Measured as if no scroll bar were showing, then less the width of the vertical one, so the
    // result does not flip when that bar comes or goes.
    const QSize room =
        ScrollBox->maximumViewportSize() - QSize(ScrollBox->verticalScrollBar()->sizeHint().width() + 4, 4);
    switch (CB_Zoom->currentIndex()) {
    case PageWidth:
        return std::max(0.05, room.width() / page.width());
    case WholePage:
        return std::max(0.05, std::min(room.width() / page.width(), room.height() / page.height()));
    case NormalSize:
        return screen;
    default:
        return screen * kPercents[CB_Zoom->currentIndex() - 3] / 100.0;
    }
}

void TCF_PreviewXE::render() {
    m_scale = scaleForZoom();
    const QImage image = m_report.renderPage(m_page, m_scale);
    PageView->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget here, so the label must take the image's size for
    // the scroll range to follow the zoom.
    PageView->resize(image.size());
}

// Just the two fitted zooms depend on the window's size; the others keep their image.
void TCF_PreviewXE::resizeEvent(QResizeEvent* event) {
    TCF_Global_FormXE::resizeEvent(event);
    if (CB_Zoom->currentIndex() == PageWidth || CB_Zoom->currentIndex() == WholePage)
        render();
}

bool TCF_PreviewXE::FormKeyPress(QKeyEvent* event, QWidget* focused) {
    // Enter in the page box goes to the page typed and stays there.
    if (focused == E_Pagina) {
        // A page out of range beeps and leaves the shown page alone. Either way the text ends up
        // selected, so the next number typed replaces it.
        if (E_Pagina->inRange())
            showPage(int(E_Pagina->Value()));
        else
            QApplication::beep();
        E_Pagina->selectAll();
        return true;
    }
    return TCF_Global_FormXE::FormKeyPress(event, focused);
}
