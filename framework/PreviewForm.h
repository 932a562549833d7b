#pragma once

#include "GlobalForm.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class TNumEdit;

namespace framework {
class Report;
}

// The report preview "Visualização": one page at a time in a scroll area, a zoom list, a page box with
// first/previous/next/last page buttons, and print and close buttons.
class TCF_PreviewXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_PreviewXE(const framework::Report& report, QWidget* parent = nullptr);
    ~TCF_PreviewXE() override;

    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Sair = nullptr;
    QComboBox* CB_Zoom = nullptr;
    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    TNumEdit* E_Pagina = nullptr;
    QLabel* L_Paginas = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QLabel* PageView = nullptr;

    // 1-based, as the page box shows it.
    int currentPage() const { return m_page + 1; }
    int pageCount() const;
    // Page pixels per point at the chosen zoom.
    double currentScale() const { return m_scale; }
    void showPage(int page); // 1-based; clamped to the report's pages

protected:
    bool FormKeyPress(QKeyEvent* event, QWidget* focused) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double scaleForZoom() const;
    void render();

    const framework::Report& m_report;
    int m_page = 0;
    double m_scale = 1;
};
