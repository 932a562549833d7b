/*
 * Describes the editor's child lists as data: the select behind each list, when it is opened and,
 * for lists that can be changed, where its rows are written. build() appends one definition at a
 * time and then completes the newest one, so a call that makes a list writable must directly
 * follow the call that added it. Nothing is executed here; the code that opens the lists reads the
 * definitions and supplies the binds. The collection is built once, on first use, and is constant
 * afterwards.
 */
#include "EditorChildSets.h"

#include "parametros/ConsistencyChecks.h"

namespace editor {

namespace {

// The literals contain accented text that ends up in SQL and column headings. They are decoded as
// UTF-8, where a letter such as ó takes two bytes; a Latin-1 conversion would turn it into two
// wrong characters.
QString L(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::vector<ChildSetDefinition> build() {
    std::vector<ChildSetDefinition> d;
    // Appends a definition whose statement is kept as separate lines. Many lines have no space at
    // either end, so whoever joins them must put a line break or blank between them; otherwise
    // "UNION ALL" and "SELECT 2" would run together. Lists opened in another way than OnShow pass
    // 0 as their step.
    const auto add = [&d](const char* name, std::initializer_list<const char*> sql, const char* companyParam,
                          int showStep, ChildOpen open = ChildOpen::OnShow) {
        ChildSetDefinition c;
        c.name = L(name);
        for (const char* line : sql)
            c.sql << L(line);
        // This is the placeholder's name without the colon, and it has to match the one in the
        // statement.
        c.companyParam = L(companyParam);
        c.showStep = showStep;
        c.open = open;
        d.push_back(std::move(c));
    };
    // The last list added is written by its own buttons or posts.
    const auto writable = [&d](const char* table, const char* key,
                               std::initializer_list<const char*> notWritten, const char* sequence) {
        // Takes the last element afresh on each call, because a push_back may move the vector's
        // contents and leave an older reference dangling. At least one list must have been added
        // before.
        ChildSetDefinition& c = d.back();
        c.updateTable = L(table);
        // A key of several columns is one string with commas and no blanks, as in
        // CODIGO_EMPRESA,USUARIO.
        c.key = L(key);
        // These are columns the select shows but an update must leave alone: values joined from
        // other tables, computed texts, or real columns that are only displayed. A computed column
        // missing from this list would be taken for a column of the table.
        for (const char* f : notWritten)
            c.notWritten << L(f);
        c.keySequence = L(sequence);
    };

    // USER is the Oracle session's own user, so this finds the employee record of whoever is
    // logged in to the database. The comparison is case-sensitive, and a login without an employee
    // record gives an empty set.
    add("Q_PermissaoUsuario", {"SELECT * FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER"}, "", 3);
    // Lists the companies the permission function allows. The format '09' pads to two digits and
    // keeps a blank for the sign, so company 7 reads "( 07) " followed by its name. The sort names
    // the table on purpose: a bare razao_social would mean the alias with the number in front and
    // order by code instead of name.
    add("Q_Empresa",
        {"select /*PRG#4512*/ codigo_empresa, razao_social nome,",
         "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from vorda_fis.empresa",
         "where VORDA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social"},
        "", 6);
    // Fixed list of "Integração": the routing layouts.
    add("Q_LayoutIntegracao",
        {"SELECT 1 CODIGO, 'Roteirizador' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 2 CODIGO, 'Roteirizador Visilog' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 3 CODIGO, 'Pathfind' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 4 CODIGO, 'Ravex 2.0' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 5 CODIGO, 'Roadnet' DESCRICAO FROM DUAL"},
        "", 9);
    // The Safe Trace customers: opened by the integration's rule, not by a show step.
    add("Q_ClientesSafeTrace",
        {"SELECT cl.codigo_cliente, cl.cgc, cl.razao_social", "  FROM vorda_fin.cliente cl",
         " WHERE cl.ativo_safe_trace =  1", " ORDER BY cl.razao_social ASC"},
        "", 0, ChildOpen::OnCall);
    // Selecting ac.* yields only the table's own columns, so the writable call below has nothing
    // to exclude. A joined column added here would have to be named there.
    add("Q_AnaliseCredito",
        {"SELECT ac.*", "FROM", "  vorda_ven.permissao_analise_credito AC", "WHERE",
         "  ac.codigo_empresa = :codigo_empresa"},
        "codigo_empresa", 9);
    writable("vorda_ven.permissao_analise_credito", "ID_PERMISSAO_CREDITO", {},
             "VORDA_VEN.SQ_PERMISSAO_ANALISE_CREDITO");
    // The approval levels and their users belong to every company: opened by "Análise Crédito".
    add("Qr_Alcada_Limite_Credito",
        {"select id_alcada_limite_credito", "  ,    valor_inicial", "  ,    valor_final",
         "  from vorda_ven.alcada_limite_credito", "  order by valor_inicial asc"},
        "", 0, ChildOpen::OnCall);
    writable("vorda_ven.alcada_limite_credito", "ID_ALCADA_LIMITE_CREDITO", {},
             "VORDA_VEN.SQ_ALCADA_LIMITE_CREDITO");
    // The detail of the approval levels above. Its bind is the id of a level, not the company, so
    // the code that opens it must supply the current level and open it again when another one is
    // selected.
    add("Qr_Alcada_Limite_Credito_Usuario",
        {"select id_alcada_limite_credito_usuar", "  ,    id_alcada_limite_credito", "  ,    usuario",
         "  ,    operacao", "  from vorda_ven.alcada_limite_credito_usuario",
         " where id_alcada_limite_credito = :id_alcada_limite_credito", "  order by usuario asc"},
        "", 0, ChildOpen::OnCall);
    // The key is the row's own id, ending in _USUAR, and not ID_ALCADA_LIMITE_CREDITO, which
    // points to the level and repeats for each of its users.
    writable("vorda_ven.alcada_limite_credito_usuario", "ID_ALCADA_LIMITE_CREDITO_USUAR", {},
             "VORDA_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR");
    // PARAMETROS is joined only as a condition: users show up only if their company has a
    // parameters row. No column of it is selected, so every column here can be written.
    // Q_CancelamentoRomaneio, Q_RemocaoPedido and Q_UsuarioFormaExpedicao follow the same pattern.
    add("Q_PermissoesControleVida",
        {"SELECT P.ID_PERMIS_CONTROLE_VIDA_RECEP,", "       P.CODIGO_EMPRESA,", "       P.USUARIO",
         "FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P,", "     VORDA_VEN.PARAMETROS PP",
         "WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA", "AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 9);
    writable("VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP", "ID_PERMIS_CONTROLE_VIDA_RECEP", {},
             "VORDA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP");
    // ID_PARAMETRO holds the company of the parameters row.
    add("Q_Permissao_Agente",
        {"SELECT * FROM vorda_ven.permissao_tipo_agente WHERE id_parametro = :id_parametro"}, "id_parametro",
        9);
    writable("VORDA_VEN.PERMISSAO_TIPO_AGENTE", "ID_PERMISSAO_TIPO_AGENTE", {},
             "VORDA_VEN.SQ_PERMISSAO_TIPO_AGENTE");
    add("Q_Certificado_Inspecao",
        {"SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,", "       P.CODIGO_EMPRESA,",
         "       P.OBSERVACAO_GERAL,", "       SUBSTR(P.OBSERVACAO_CORPO,1,250) OBSERVACAO_CORPO",
         "  FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO P", "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA  "},
        "CODIGO_EMPRESA", 9);
    writable("VORDA_VEN.PARAMETROS_OBS_CERTIFICADO", "ID_PARAMETROS_OBS_CERTIFICADO", {},
             "VORDA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO");
    // The description reads Sim for a vencido of 1 and Não for everything else, including null.
    add("Q_NFE_Contingencia",
        {"SELECT /*PRG#4512*/", "       p.id_param_nfe_contingencia,", "       p.codigo_empresa,",
         "       p.numero_autorizacao,", "       p.data_inicio,", "       p.quantidade,",
         "       p.numero_inicial,", "       p.numero_final,", "       p.vencido,",
         "       DECODE(p.vencido,1,'Sim','Não') descricao_vencido",
         "  FROM vorda_ven.parametros_nfe_contingencia p", " WHERE p.codigo_empresa = :codigo_empresa"},
        "codigo_empresa", 9);
    // The excluded name is in capitals because Oracle reports unquoted aliases that way, although
    // the select spells it in lower case.
    writable("vorda_ven.parametros_nfe_contingencia", "ID_PARAM_NFE_CONTINGENCIA", {"DESCRICAO_VENCIDO"},
             "VORDA_VEN.SQ_PARAM_NFE_CONTINGENCIA");
    // The entity type picks the formatting function, F for CPF and J for CNPJ; any other type
    // leaves the number null. A formatted CNPJ has 18 characters, so the cut at 19 loses nothing.
    add("Q_Autorizacao_Download_XML",
        {"SELECT E.CODIGO_ENTIDADE,", "       E.NOME,",
         "       SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', VORDA.FORMATA_CPF(E.CPF_CNPJ), 'J', "
         "VORDA.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ,",
         "       E.TIPO_ENTIDADE,", "       P.CODIGO_EMPRESA,", "       P.ID_PARAMETROS_AUTORIZA_XML,",
         "       P.ID_ENTIDADE", " FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML P,", "      VORDA_VEN.ENTIDADE E",
         "WHERE P.ID_ENTIDADE = E.ID_ENTIDADE", "  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "ORDER BY E.CODIGO_ENTIDADE"},
        "CODIGO_EMPRESA", 9);
    // The authorization row stores only the company and ID_ENTIDADE. The four excluded columns
    // come from the entity, and to change them the entity itself must be edited.
    writable("VORDA_VEN.PARAMETROS_AUTORIZA_XML", "ID_PARAMETROS_AUTORIZA_XML",
             {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ", "TIPO_ENTIDADE"},
             "VORDA_VEN.SQ_PARAMETROS_AUTORIZA_XML");
    add("QParametroUsuarioCobranca",
        {"SELECT *", "  FROM VORDA_VEN.PARAMETROS_USUARIO_COBRANCA",
         "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 9);
    // Company and user together identify a row, as one company can have many users. Both values
    // must therefore be set before a new row is stored.
    writable("VORDA_VEN.PARAMETROS_USUARIO_COBRANCA", "CODIGO_EMPRESA,USUARIO", {}, "");
    // The inner join supplies the agent's trade name, and it also hides an exception whose agent
    // has no record.
    add("Q_ExcecaoPorAgenteVendas",
        {"select p.*  ,", "       r.nome_fantasia nome_fantasia",
         " from vorda_ven.parametros_excecao_agente_can p ,", "      vorda_fin.representante r",
         " where r.codigo_representante  = p.codigo_representante",
         "   and p.codigo_empresa = :codigo_empresa", " order by p.codigo_representante"},
        "codigo_empresa", 9);
    // p.* brings the table's own columns, so the joined name is the only one to leave out.
    writable("vorda_ven.parametros_excecao_agente_can", "ID_PARAMETROS_EXCECAO_AGT_CAN", {"NOME_FANTASIA"},
             "VORDA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN");
    // The three label-layout lists of "Expedição": customer label, its meat-with-bone variant (the
    // same statement) and the pallet-weighing label.
    add("Q_LayoutEtiqueta",
        {"select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from VORDA_VEN.LAYOUT_EXP "
         "WHERE ativo = 1"},
        "", 9);
    add("Q_LayoutEtiquetaClienteOsso",
        {"select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from VORDA_VEN.LAYOUT_EXP "
         "WHERE ativo = 1"},
        "", 9);
    // The nvl makes a null flag count as 0, so such layouts are left out. Q_Layout further down
    // selects the same rows but puts the description before the code, so code reading by position
    // cannot swap one for the other.
    add("Q_LayoutEtiquetaPesagemPallet",
        {"select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\"", "from VORDA_VEN.LAYOUT_EXP",
         "WHERE ativo = 1", "  and nvl(NOVO_LAYOUT,0) = 1"},
        "", 9);
    // Fixed lists of "Sistema Monitoramento".
    add("Q_TipoMonitoramento",
        {"SELECT 'DIS' CODIGO, 'Distribuição' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 'DRI' CODIGO, 'Distribuição com gerenciamento de risco' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 'TRF' CODIGO, 'Transfência' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 'TRI' CODIGO, 'Transferência com gerenciamento de risco' DESCRICAO FROM DUAL", "UNION ALL",
         "SELECT 'GRI' CODIGO, 'Apenas gerenciamento de risco' DESCRICAO FROM DUAL"},
        "", 17);
    // The codes are letters, while Q_LayoutIntegracao numbers its entries 1 to 5, so a value
    // stored from one list cannot be looked up in the other. UNION removes duplicates but promises
    // no order, and there is no ORDER BY.
    add("Q_LayoutIntegracaoMonitoramento",
        {"SELECT 'R' CODIGO, 'RAVEX 1.0' DESCRICAO FROM DUAL", "UNION",
         "SELECT 'P' CODIGO, 'PATHFIND' DESCRICAO FROM DUAL", "UNION",
         "SELECT 'T' CODIGO, 'TRAFEGUS' DESCRICAO FROM DUAL", "UNION",
         "SELECT 'X' CODIGO, 'Ravex 2.0' DESCRICAO FROM DUAL", "UNION",
         "SELECT 'A' CODIGO, 'Apisul' DESCRICAO FROM DUAL"},
        "", 17);
    // Offers a fixed choice of freight codes as text; code 9, for example, is shown as "9 - " and
    // its description, cut to 120 characters. A new code in the table does not appear here until
    // it is added to the IN list.
    add("Q_ModalidadePadrao",
        {"SELECT TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE,",
         "       SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE",
         "  FROM VORDA_FIS.MODALIDADE_FRETE_NFE", " WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)"},
        "", 17);
    // TO_NUMBER sorts the codes by value, so 10 would come after 9 and not after 1. It also means
    // that a code that is not a number makes the whole select fail. A transport type other than P,
    // T or X has a null description.
    add("Q_ModalidadeFrete",
        {"SELECT M.*,",
         "       DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', '-') TIPO_TRANSPORTE_DESC",
         "  FROM VORDA_FIS.MODALIDADE_FRETE_NFE M", " ORDER BY TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC"},
        "", 17);
    // The list has no company filter, so each row edited here is shared by whoever uses that
    // freight mode. The code itself is the key, and only the decoded text is left out of the
    // write.
    writable("VORDA_FIS.MODALIDADE_FRETE_NFE", "CODIGO_MODALIDADE_FRETE", {"TIPO_TRANSPORTE_DESC"}, "");
    add("Q_CancelamentoRomaneio",
        {"SELECT P.ID_PERMISSAO_CANCELAR_ROMANEIO,", "       P.CODIGO_EMPRESA,", "       P.USUARIO",
         "FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO P,", "     VORDA_VEN.PARAMETROS PP",
         "WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA", "AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 17);
    writable("VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO", "ID_PERMISSAO_CANCELAR_ROMANEIO", {},
             "VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO");
    add("Q_RemocaoPedido",
        {"SELECT P.ID_PERMISSAO_REMOV_PEDIDO_ROM,", "       P.CODIGO_EMPRESA,", "       P.USUARIO",
         "FROM VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM P,", "     VORDA_VEN.PARAMETROS PP",
         "WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA", "AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 17);
    writable("VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "ID_PERMISSAO_REMOV_PEDIDO_ROM", {},
             "VORDA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM");
    // Each time is selected twice, as the stored value and as text in hours and minutes. A stored
    // 17:30 reads "17:30", and the date part behind it is not shown.
    add("Q_ExcecoesUsuarioPedidos",
        {"SELECT ID_USUARIO_EXCECAO_HORARIO,", "       CODIGO_EMPRESA,", "       USUARIO,",
         "       HORARIO_INICIAL,", "       HORARIO_FINAL,",
         "       TO_CHAR(HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL,",
         "       TO_CHAR(HORARIO_FINAL,   'HH24:MI') DESC_HORARIO_FINAL",
         "FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO", "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 21);
    // The texts are for display only, so a change has to be made to HORARIO_INICIAL and
    // HORARIO_FINAL and the texts read again.
    writable("VORDA_VEN.USUARIO_EXCECAO_HORARIO", "ID_USUARIO_EXCECAO_HORARIO",
             {"DESC_HORARIO_INICIAL", "DESC_HORARIO_FINAL"}, "VORDA_VEN.SQ_USUARIO_EXCECAO_HORARIO");
    // pesquisaUsuarioSql leaves out the users this table already holds for the company, so the two
    // must keep using the same table and columns.
    add("Q_ExcecoesUsuarioDataEntrega",
        {"SELECT ID_USUARIO_EXCECAO_DT_ENTREGA,", "       CODIGO_EMPRESA,", "       USUARIO       ",
         "FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA ", "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 21);
    writable("VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA", "ID_USUARIO_EXCECAO_DT_ENTREGA", {},
             "VORDA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA");
    // The chamber-addressing flag of this workstation; no row reads as 0.
    add("Q_PermiteCamara",
        {"SELECT ENDERECAMENTO_CAMARA FROM VORDA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = :estacao AND "
         "CODIGO_EMPRESA = :codigo_empresa"},
        "codigo_empresa", 22);
    // add has no parameter for the workstation, so it is set on the list just added; this line
    // must stay directly behind that call. The name matches :estacao in the statement.
    d.back().workstationParam = L("estacao");
    // The company is bound on PARAMETROS and reaches the users through the join, so a company
    // without a parameters row shows none.
    add("Q_UsuarioFormaExpedicao",
        {"SELECT UFE.ID_USUARIO_FORMA_EXPEDICAO", ",      UFE.CODIGO_EMPRESA", ",      UFE.USUARIO",
         "  FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO UFE", "  ,    VORDA_VEN.PARAMETROS              P",
         " WHERE UFE.CODIGO_EMPRESA = P.CODIGO_EMPRESA", "   AND P.CODIGO_EMPRESA   = :CODIGO_EMPRESA"},
        "CODIGO_EMPRESA", 23);
    writable("VORDA_VEN.USUARIO_FORMA_EXPEDICAO", "ID_USUARIO_FORMA_EXPEDICAO", {},
             "VORDA_VEN.SQ_USUARIO_FORMA_EXPEDICAO");
    // The other lists of the "Expedição" grid: cart, customer and truck labels; e-mail templates;
    // stock movement types; cold rooms.
    add("Q_Layout",
        {" SELECT /*PRG#4512*/ descricao \"Descrição\", id_layout_exp \"Código\"",
         "   FROM vorda_ven.layout_exp", "   WHERE ativo = 1", "     AND novo_layout = 1"},
        "", 25);
    // Only the templates of notification process 5 are offered. The quoted aliases keep their
    // accents and case, so code that reads a column by name must spell it exactly as here.
    add("Q_AutoTexto",
        {"SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",",
         "       ATXT.NOME  \"Descrição\",                   ",
         "       ATXT.ASSUNTO \"Assunto\"                    ",
         "  FROM VORDA.AUTO_TEXTO ATXT                     ",
         " WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5          ",
         " ORDER BY ATXT.ID_AUTO_TEXTO ASC                 "},
        "", 25);
    // The filter admits only operation E, so the third column shows the same letter in every row.
    add("Q_TipoMovimentacao",
        {"SELECT /* PRG4512 */ t.codigo_tipo_movimentacao \"Código\", t.descricao \"Descrição\", t.operacao "
         "\"Operação\"",
         "  FROM vorda_mat.tipo_movimentacao t", " WHERE t.operacao = 'E'", " ORDER BY t.descricao"},
        "", 25);
    // Without an ORDER BY the sequence of the rooms is up to the database. The description comes
    // first and the code second.
    add("Q_Camaras",
        {"SELECT descricao \"Descrição\", id_camara \"Código\"", "  FROM VORDA_MAT.CAMARA WHERE ativo = 1 "},
        "", 25);
    // One text: every product exempt from the hanging-rail weight check, as "code-description;…".
    add("Q_ExcecoesExpedicao",
        {"select replace(wm_concat(pr.codigo_produto||'-'||pr.descricao), ',', ';') excecoes",
         "  from vorda_ven.parametro_expedicao_tendal pet", "     , vorda_ven.produto pr",
         " where pet.sequencial_produto = pr.sequencial_produto",
         "   and pet.codigo_empresa     = :codigo_empresa"},
        "codigo_empresa", 25);
    // The flag belongs to the entity and no company is bound, so the list is the same whichever
    // company is being edited. Entities with a null flag are not included.
    add("Q_EntidadeConsultaSefaz",
        {"select e.codigo_entidade , ", "       e.cpf_cnpj , ", "       e.nome , ", "       e.cidade ",
         "  from vorda_ven.entidade e ", "  where e.ignorar_consulta_sefaz = 1", " order by nome   "},
        "", 28);
    // The category's key is returned under the alias CATEGORIA, and readers have to ask for it by
    // that name.
    add("QryCategoriasHabilitadas",
        {"SELECT ", "  CP.SEQUENCIAL_CATEGORIA_PEDIDO AS CATEGORIA, CP.DESCRICAO", "FROM ",
         "  VORDA_VEN.CATEGORIA_PEDIDO CP", "WHERE  ", "  UTILIZA_COTA_ESTOQUE = 1"},
        "", 28);
    // The material groups written off by imported outbound invoices: every family's, read when
    // their page is chosen; only the flag is written.
    add("Q_GeraSaidaEstoque",
        {"SELECT G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME NOME_FAMILIA, "
         "G.BAIXA_ESTOQUE_IMPORTACAO_NOTA",
         "  FROM VORDA_MAT.GRUPO G,", "       VORDA_MAT.FAMILIA F,", "       VORDA_MAT.ALMOXARIFADO A",
         " WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA",
         "   AND F.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO   ", "ORDER BY G.CODIGO_FAMILIA, ",
         "G.CODIGO_GRUPO"},
        "", 0, ChildOpen::OnCall);
    // A group is identified by its family and its own code together. With both names excluded, the
    // stock write-off flag is the only column besides the key that an update can touch.
    writable("VORDA_MAT.GRUPO", "CODIGO_FAMILIA,CODIGO_GRUPO", {"NOME_GRUPO", "NOME_FAMILIA"}, "");
    // The products whose quantity is the invoice's volume count: only the flag is written.
    add("Q_VolumeProduto",
        {"select /*PRG#4512*/ p.sequencial_produto,", "       p.codigo_produto,", "       p.descricao,",
         "       p.assume_volume_nota", "  from vorda_ven.produto p",
         " where sequencial_produto = decode(:sequencial_produto,0,sequencial_produto,:sequencial_produto)",
         "   and p.assume_volume_nota = :assume_volume_nota", " order by p.descricao"},
        "", 0, ChildOpen::OnCall);
    // Code and description are real columns of the product table, excluded so that this list
    // cannot alter them. In the select above, a product key of 0 compares the column with itself
    // and admits every product, while 42 admits only that one. A row whose flag is changed no
    // longer meets the bound flag value and disappears when the list is next opened.
    writable("VORDA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", {"CODIGO_PRODUTO", "DESCRICAO"}, "");
    // Lookup lists of the "Faturamento" grid.
    add("Qr_TipoCarga", {"select *", "  from vorda_fis.v_tipo_carga"}, "", 0, ChildOpen::OnInvoicingTab);
    // Here ativo is compared with the letter D, unlike the label and room lists, where it is the
    // number 1.
    add("Qr_ProdutoPredominante",
        {"select codigo_produto \"Código\"", "   ,   descricao      \"Descrição\"",
         "   ,   sequencial_produto", " from vorda_ven.v_produto", " where ativo = 'D'"},
        "", 0, ChildOpen::OnInvoicingTab);
    // The accounts behind the ICMS commitment and the ICMS-ST advance payment, read by the account checks.
    for (const auto& [name, sql] : {std::pair{"Q_ContaContabil", parametros::contaContabilSql()},
                                    std::pair{"Q_ContaContabilAnt", parametros::contaContabilAntSql()}}) {
        // These statements arrive ready-made from the consistency checks, so they bypass add,
        // which takes literals. Only name, statement and opening mode are set; the other fields
        // keep their defaults.
        ChildSetDefinition c;
        c.name = L(name);
        c.sql = sql;
        c.open = ChildOpen::OnCall;
        d.push_back(std::move(c));
    }
    return d;
}

} // namespace

// The static local is initialized on the first call, once even if several threads arrive together.
// The reference stays valid until the program ends, so callers may keep pointers to single
// definitions.
const std::vector<ChildSetDefinition>& childSetDefinitions() {
    static const std::vector<ChildSetDefinition> all = build();
    return all;
}

} // namespace editor
