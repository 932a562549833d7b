#include "EditorChildSets.h"

namespace editor {

namespace {

QString L(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::vector<ChildSetDefinition> build() {
    std::vector<ChildSetDefinition> d;
    const auto add = [&d](const char* name, std::initializer_list<const char*> sql, const char* companyParam,
                          int showStep, ChildOpen open = ChildOpen::OnShow) {
        ChildSetDefinition c;
        c.name = L(name);
        for (const char* line : sql)
            c.sql << L(line);
        c.companyParam = L(companyParam);
        c.showStep = showStep;
        c.open = open;
        d.push_back(std::move(c));
    };

    add("Q_PermissaoUsuario", {"SELECT * FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER"}, "", 3);
    add("Q_Empresa",
        {"select /*PRG#4512*/ codigo_empresa, razao_social nome,",
         "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from vorda_fis.empresa",
         "where VORDA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social"},
        "", 6);
    add("Q_AnaliseCredito",
        {"SELECT ac.*", "FROM", "  vorda_ven.permissao_analise_credito AC", "WHERE",
         "  ac.codigo_empresa = :codigo_empresa"},
        "codigo_empresa", 9);
    add("QParametroUsuarioCobranca",
        {"SELECT *", "  FROM VORDA_VEN.PARAMETROS_USUARIO_COBRANCA",
         "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 9);
    add("Q_ExcecaoPorAgenteVendas",
        {"select p.*  ,", "       r.nome_fantasia nome_fantasia",
         " from vorda_ven.parametros_excecao_agente_can p ,", "      vorda_fin.representante r",
         " where r.codigo_representante  = p.codigo_representante",
         "   and p.codigo_empresa = :codigo_empresa", " order by p.codigo_representante"},
        "codigo_empresa", 9);
    add("Q_CancelamentoRomaneio",
        {"SELECT P.ID_PERMISSAO_CANCELAR_ROMANEIO,", "       P.CODIGO_EMPRESA,", "       P.USUARIO",
         "FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO P,", "     VORDA_VEN.PARAMETROS PP",
         "WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA", "AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 17);
    add("Q_RemocaoPedido",
        {"SELECT P.ID_PERMISSAO_REMOV_PEDIDO_ROM,", "       P.CODIGO_EMPRESA,", "       P.USUARIO",
         "FROM VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM P,", "     VORDA_VEN.PARAMETROS PP",
         "WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA", "AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 17);
    add("QryCategoriasHabilitadas",
        {"SELECT ", "  CP.SEQUENCIAL_CATEGORIA_PEDIDO AS CATEGORIA, CP.DESCRICAO", "FROM ",
         "  VORDA_VEN.CATEGORIA_PEDIDO CP", "WHERE  ", "  UTILIZA_COTA_ESTOQUE = 1"},
        "", 28);
    return d;
}

} // namespace

const std::vector<ChildSetDefinition>& childSetDefinitions() {
    static const std::vector<ChildSetDefinition> all = build();
    return all;
}

} // namespace editor
