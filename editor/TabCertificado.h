#pragma once

#include <QObject>

class QAction;
class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace framework {
class DBGrid;
}

namespace editor {

// "Certificado Inspeção Sanitária": the observations printed on the company's sanitary certificate,
// kept through the observation dialog, and the certificate's print settings.
class CertificadoTab : public QObject {
    Q_OBJECT
public:
    explicit CertificadoTab(TF_ParametrosVendaDetalhe& editor);

    // Handlers. Adding to a row never stored stores the row first, so the observation has its company.
    void btnAdicionaClick();
    void btnModificaClick();
    void btnExcluiClick();

    // Components.
    framework::DBGrid* gridObservacoes = nullptr;
    QToolButton* btnAdiciona = nullptr;
    QToolButton* btnModifica = nullptr;
    QToolButton* btnExclui = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

private:
    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
