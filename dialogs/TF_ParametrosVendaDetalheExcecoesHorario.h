#pragma once

#include "framework/DetailGrid.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace framework {
class CodeLookupField;
class DBTimeEdit;
} // namespace framework

// "Detalhe Exceções": one user's exception to the order-entry time window (the user and the hours
// between which that user may still enter orders). It edits the current row of the caller's
// exception list through NovoRegistro / AlteraRegistro; the caller's record set does the writing.
class TF_ParametrosVendaDetalheExcecoesHorario : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // `excecoes` is the caller's exception list (USUARIO, HORARIO_INICIAL, HORARIO_FINAL,
    // CODIGO_EMPRESA); the controls stay bound to it for the dialog's life.
    explicit TF_ParametrosVendaDetalheExcecoesHorario(db::RecordSet& excecoes, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheExcecoesHorario() override;

    // The employees of the row's company with a user name and no exception yet.
    QString userSearchStatement() const;

    void btnUsuarioClick();
    // The user field's exit check: an empty text is accepted; otherwise the user must be registered
    // (message and abort, the focus stays) and is written as stored.
    void edtUsuarioExit();

    framework::CodeLookupField* Usuario = nullptr; // holds edtUsuario and btnUsuario
    QLineEdit* edtUsuario = nullptr;
    QToolButton* btnUsuario = nullptr;
    framework::DBTimeEdit* edtHoraInicial = nullptr;
    framework::DBTimeEdit* edtHoraFinal = nullptr;

private:
    db::RecordSet& m_excecoes;
};
