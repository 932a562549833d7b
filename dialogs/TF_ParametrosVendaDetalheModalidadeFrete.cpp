/*
 * Binds a code, a description and a transport type to the current row of the caller's modality
 * list. The dialog keeps no reference of its own, but its controls stay bound to the record set,
 * which must therefore outlive them.
 */
#include "TF_ParametrosVendaDetalheModalidadeFrete.h"

#include "framework/BoundWidgets.h"

#include <QFormLayout>

TF_ParametrosVendaDetalheModalidadeFrete::TF_ParametrosVendaDetalheModalidadeFrete(db::RecordSet& modalidades,
                                                                                   QWidget* parent)
    : TCF_DetailGridXE(parent) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheModalidadeFrete"));
    setWindowTitle(QStringLiteral("Detalhes Modalidade Frete"));

    edtCodigo = new framework::DBEdit(ClientArea);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setDataSource(&modalidades, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    edtCodigo->setFixedWidth(60);
    // A code longer than the column must reach the list's check, which names the valid codes.
    edtCodigo->link().load = [edit = edtCodigo, load = edtCodigo->link().load] {
        load();
        edit->setMaxLength(10);
    };
    edtDescricao = new framework::DBEdit(ClientArea);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setDataSource(&modalidades, QStringLiteral("DESCRICAO"));
    rgTipoTransporte = new framework::DBRadioGroup(QString(), ClientArea);
    rgTipoTransporte->setObjectName(QStringLiteral("rgTipoTransporte"));
    // The first text is the caption and the second the field's value, so choosing "Terceiro" puts
    // T into TIPO_TRANSPORTE.
    rgTipoTransporte->addItem(QStringLiteral("Próprio"), QStringLiteral("P"));
    rgTipoTransporte->addItem(QStringLiteral("Terceiro"), QStringLiteral("T"));
    rgTipoTransporte->addItem(QStringLiteral("-"), QStringLiteral("X"));
    rgTipoTransporte->setColumns(3);
    rgTipoTransporte->setDataSource(&modalidades, QStringLiteral("TIPO_TRANSPORTE"));
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, edtDescricao, rgTipoTransporte})
        framework::markWrites(w);

    auto* form = new QFormLayout(ClientArea);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Código"), edtCodigo);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    form->addRow(QStringLiteral("Tipo Transporte"), rgTipoTransporte);
    FirstTabField = edtCodigo;
    setFormSize(460, 200);
}

TF_ParametrosVendaDetalheModalidadeFrete::~TF_ParametrosVendaDetalheModalidadeFrete() = default;
