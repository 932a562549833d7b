#pragma once

#include <QObject>
#include <QVariant>

class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class DBGrid;
}

namespace editor::faturamento {

// "Faturamento" › "Volume por Produto": the products (of every company) whose quantity becomes the
// invoice's volume count. Adding or removing one writes the product's flag at once; products are
// never deleted.
class VolumeProdutoTab : public QObject {
    Q_OBJECT
public:
    explicit VolumeProdutoTab(TF_ParametrosVendaDetalhe& editor);

    // Reads the products that take the volume when the page is chosen.
    void PageControl4Change();
    // (Re)reads the list: one product (0: all) with the given flag.
    void abreProdutos(const QVariant& sequencialProduto = 0, int assumeVolumeNota = 1);
    void btnAdicionaClick();
    void btnExcluiClick();

    db::RecordSet& Q_VolumeProduto;
    framework::DBGrid* cxVolumeProduto = nullptr;
    QToolButton* btnAdiciona = nullptr;
    QToolButton* btnExclui = nullptr;

private:
    // Sets the current product's flag and writes it.
    void marcaProduto(int assumeVolumeNota);

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
