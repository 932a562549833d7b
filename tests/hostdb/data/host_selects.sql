-- SELECT statements the module sends to the host's tables, in its Oracle dialect, with program
-- values written in as the program would write them. One statement per block; a line holding a
-- single slash ends each block, as in SQL*Plus. Binds (:name, :1) are left unbound.
select user "USER" from dual
/
select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual
/
SELECT SYSDATE "Data" FROM DUAL
/
 select ativa 
   from vorda_ven.entidade 
  where id_entidade = :id_entidade
/
SELECT ativo FROM vorda_ven.layout_exp WHERE id_layout_exp = :id_layout_exp
/
 Select Ativa 
   from vorda_ven.categoria_pedido 
  where sequencial_categoria_pedido = :sequencial_categoria_pedido
/
SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) NO_INSERT, NVL(vorda.pkg_vorda.get_NO_UPDATE,0) NO_UPDATE, NVL(vorda.pkg_vorda.get_NO_DELETE,0) NO_DELETE from DUAL
/
SELECT /*PRG# 4511*/ O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição" FROM VORDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 
   AND EXISTS (SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co WHERE co.codigo_objeto_custo = o.codigo_objeto_custo 
                  AND co.codigo_conta_contabil = :codigo_conta_contabil)
   AND O.codigo_objeto_custo = :codigo_objeto_custo
/
 SELECT /*PRG #4511*/ C.SEQUENCIAL_CATEGORIA_PEDIDO "CÓDIGO" 
   FROM VORDA_VEN.CATEGORIA_PEDIDO C                        
  WHERE C.OPERACAO = 'R'                                  
    AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO
/
SELECT /*PRG #4511*/ O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição" FROM VORDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1
/
 SELECT /*PRG #4511*/ E.CODIGO_EMPENHO 
   FROM VORDA_GER.EMPENHO E 
  WHERE E.ATIVO                   = 1 
    AND E.TIPO_EMPENHO_FINANCEIRO = 1 
    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
/
 SELECT /*PRG #4511*/ ATIVA 
   FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA  
  WHERE SEQUENCIAL_CATEGORIA_ENTRADA         = :SEQUENCIAL_CATEGORIA_ENTRADA
/
   SELECT T.CODIGO_TIPO_MOVIMENTACAO
         ,T.DESCRICAO
     FROM VORDA_MAT.TIPO_MOVIMENTACAO T 
         ,VORDA_MAT.ESPECIE E 
 WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE 
   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO 
   AND T.OPERACAO = 'E' 
  AND E.INCIDE_VALOR_CUSTO = 0 
   AND E.SOBREPOR_VALOR_CUSTO = 0
/
SELECT T.SEQUENCIAL_TIPO_DESPESA,         
       T.DESCRICAO,                       
       T.TIPO_DESPESA                     
  FROM VORDA_FRO.TIPO_DESPESA T           
 WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA
/
SELECT /*PRG #4511*/ CODIGO_CLIENTE     
  FROM VORDA_VEN.CONDICAO_DESCONTO      
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA 
 GROUP BY CODIGO_CLIENTE                
HAVING COUNT(CODIGO_CLIENTE) > 1
/
SELECT P.CODIGO_EMPRESA
   ,   P.ID_SETOR_INDUSTRIA
   ,   P.ID_MOTIVO_BLOQUEIO
   ,   P.OBSERVACAO
  FROM VORDA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
  SELECT max(JOB) maior_job         FROM DBA_JOBS
/
  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001
/
  SELECT JOB JOB                        FROM DBA_JOBS ,                          VORDA_VEN.PARAMETROS P        WHERE JOB =   P.NUMERO_JOB_CANCEL_PEDIDO
/
  SELECT JOB                            FROM DBA_JOBS J,                         VORDA_VEN.PARAMETROS P        WHERE J.JOB            =  P.NUMERO_JOB_INADIMPLENCIA      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
  SELECT JOB JOB                        FROM DBA_JOBS ,                          VORDA_VEN.PARAMETROS P        WHERE JOB =   P.NUMERO_JOB_MAIOR_EXPOSICAO      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB =  1
/
SELECT cl.codigo_cliente, cl.cgc, cl.razao_social
  FROM vorda_fin.cliente cl
 WHERE cl.ativo_safe_trace =  1
 ORDER BY cl.razao_social ASC
/
select calculo_faturamento               
  from vorda.config_vorda t              
  where calculo_faturamento = 'METODO_M'
/
 Select T.codigo 
   From Vorda_Fin.tipo_cadastro_usuario U 
      , Vorda_fin.Tipo_Cadastro T
  WHERE T.id_tipo_cadastro = U.id_tipo_cadastro 
    AND T.codigo =  :Codigo
/
SELECT 1 
  FROM VORDA.AUTO_TEXTO AT
 WHERE AT.ID_PROCESSO_NOTIFICACAO = 7
   AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO
/
SELECT T.NOME,                                    
       T.ID_AUTO_TEXTO,                           
       T.ID_PROCESSO_NOTIFICACAO                  
  FROM VORDA.AUTO_TEXTO T                         
 WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO
/
SELECT CODIGO_SETOR,                
       DESCRICAO,                   
       ID_SETOR_INDUSTRIA,          
       NVL(ATIVO,0)ATIVO            
  FROM VORDA_PCP.SETOR_INDUSTRIA T  
 WHERE CODIGO_SETOR = :CODIGO_SETOR
/
SELECT ID_MOTIVO_BLOQUEIO,          
       DESCRICAO,                   
       TIPO,                        
       NVL(ATIVO,0)ATIVO            
  FROM VORDA_PCP.MOTIVO_BLOQUEIO T  
 WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO
/
SELECT 1 
  FROM VORDA_MAT.INTEGRACAO_API IA
 WHERE IA.ID_INTEGRACAO_API = :ID_INTEGRACAO_API
/
SELECT * FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER
/
SELECT codigo_almoxarifado "Código", nome "Descrição"  FROM vorda_mat.v_almoxarifado  WHERE codigo_empresa =  1
/
SELECT t.sequencial_transportadora "Código", t.Razao_Social "Descrição"  FROM vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = e.id_entidade order by razao_social
/
SELECT P.ID_PERMISSAO_CANCELAR_ROMANEIO,
       P.CODIGO_EMPRESA,
       P.USUARIO
FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO P,
     VORDA_VEN.PARAMETROS PP
WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA
AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT P.ID_PERMISSAO_REMOV_PEDIDO_ROM,
       P.CODIGO_EMPRESA,
       P.USUARIO
FROM VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM P,
     VORDA_VEN.PARAMETROS PP
WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA
AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT 
  CP.SEQUENCIAL_CATEGORIA_PEDIDO AS CATEGORIA, CP.DESCRICAO
FROM 
  VORDA_VEN.CATEGORIA_PEDIDO CP
WHERE  
  UTILIZA_COTA_ESTOQUE = 1
/
SELECT t.numero_tabela "Tabela", t.descricao "Nome"   FROM vorda_ven.tabela_preco t WHERE t.codigo_empresa =  1
/
SELECT /*PRG#4512*/ c.sequencial_categoria_pedido "Código", c.descricao "Categoria" FROM vorda_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1
/
SELECT Sequencial_Categoria_Entrada "Código", Descricao "Descrição"  FROM vorda_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao
/
SELECT t.sequencial_transportadora "Código", t.Razao_Social "Descrição"FROM vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = e.id_entidade order by razao_social
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = F.USERNAME AND PC.CODIGO_EMPRESA = 1)
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND NOT EXISTS (SELECT 1 FROM VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = F.USERNAME AND PR.CODIGO_EMPRESA = 1)
/
 SELECT    CP.SEQUENCIAL_CATEGORIA_PEDIDO AS "Categoria", CP.DESCRICAO "Descrição" FROM    VORDA_VEN.CATEGORIA_PEDIDO CP  WHERE    UTILIZA_COTA_ESTOQUE = 0
/
select p.*  ,
       r.nome_fantasia nome_fantasia
 from vorda_ven.parametros_excecao_agente_can p ,
      vorda_fin.representante r
 where r.codigo_representante  = p.codigo_representante
   and p.codigo_empresa = :codigo_empresa
 order by p.codigo_representante
/
SELECT ID_USUARIO_EXCECAO_HORARIO,
       CODIGO_EMPRESA,
       USUARIO,
       HORARIO_INICIAL,
       HORARIO_FINAL,
       TO_CHAR(HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL,
       TO_CHAR(HORARIO_FINAL,   'HH24:MI') DESC_HORARIO_FINAL
FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO
WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT UFE.ID_USUARIO_FORMA_EXPEDICAO
,      UFE.CODIGO_EMPRESA
,      UFE.USUARIO
  FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO UFE
  ,    VORDA_VEN.PARAMETROS              P
 WHERE UFE.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA   = :CODIGO_EMPRESA
/
SELECT /*PRG#4512*/ codigo_indice "Código", descricao "Descrição" FROM vorda_fin.indice
/
SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA "Espécie Cobrança", descricao "Descrição" FROM VORDA_FIN.ESPECIE_COBRANCA
/
SELECT I.ID_INTEGRACAO_API "Código"       ,I.NOME              "Descrição"   FROM VORDA_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC
/
SELECT AT.ID_AUTO_TEXTO "Código"        ,AT.NOME "Nome"    FROM VORDA.AUTO_TEXTO AT    WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC
/
 select r.codigo_representante "Código" ,                                         r.nome_fantasia "Nome"                                                from vorda_fin.representante r, vorda_ven.v_entidade e                    where not exists (select 1                                                                    from vorda_ven.parametros_excecao_agente_can p                            where r.codigo_representante  = p.codigo_representante                       and codigo_empresa = 1 )    and r.id_entidade = e.id_entidade   order by r.codigo_representante
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO = F.USERNAME AND UFE.CODIGO_EMPRESA = 1)   ORDER BY F.USERNAME
/
SELECT /*PRG# 4512*/ Tmp.*,
       o.descricao
 FROM(
SELECT e.codigo_empenho,
       c.possui_centro_custo,
       (SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co
         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,
       decode((SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co
                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1,
              (SELECT co.codigo_objeto_custo FROM vorda_fis.conta_contabil_objeto_custo co
                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) codigo_objeto_custo,
       c.codigo_conta_contabil,
       c.conta
  FROM vorda_ger.empenho e,
       vorda_fis.conta_contabil c
 WHERE e.Id_Conta_Contabil = c.codigo_conta_contabil
   and e.codigo_empenho = :codigo_empenho
)tmp,
 vorda_ger.objeto_custo o
 WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)
/
SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.numero_tabela||' - '||tb.descricao) tabela,               COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) qtd_tabelas          FROM vorda_ven.tabela_preco tb         WHERE tb.codigo_empresa = decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1
/
SELECT SEQUENCIAL_CONTA_CORRENTE  
  FROM VORDA_FIN.CONTA_CORRENTE   
 WHERE NUMERO_CONTA    = :CONTA   
   AND CODIGO_EMPRESA  = :EMPRESA
/
SELECT codigo_situacao "Código", descricao "Descrição"  FROM vorda_fin.situacao_cliente
/
SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO "Código",        ATXT.NOME  "Descrição",                           ATXT.ASSUNTO "Assunto"                       FROM VORDA.AUTO_TEXTO ATXT                       WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            ORDER BY ATXT.ID_AUTO_TEXTO ASC
/
select *
  from vorda_fis.v_tipo_carga
/
select codigo_produto "Código"
   ,   descricao      "Descrição"
   ,   sequencial_produto
 from vorda_ven.v_produto
 where ativo = 'D'
/
SELECT MD.ID_MODELO_DOCUMENTO "Código", MD.DESCRICAO "Descrição"   FROM VORDA.MODELO_DOCUMENTO MD  WHERE EXISTS (SELECT 1                  FROM VORDA.MODELO_DOCUMENTO_PARAMETRO MDP                 WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO                   AND MDP.NOME = 'SEQUENCIAL_ROMANEIO') ORDER BY MD.ID_MODELO_DOCUMENTO ASC
/
select md.id_modelo_documento    ,    md.descricao             from vorda.modelo_documento md  where upper( md.descricao)= upper(:descricao)
/
SELECT /*PRG#4512*/ codigo_especie "Espécie Titulo", descricao "Descrição" FROM vorda_fin.especie_titulo
/
select codigo_especie    ,    descricao             from vorda_fin.especie_titulo  where upper( codigo_especie)= upper(:codigo_especie)
/
SELECT /*PRG#4512*/ Codigo_Tipo_Baixa "Código", Descricao "Descrição" FROM Vorda_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao
/
SELECT /*PRG#4512*/ codigo_instrucao_cobranca "Código", descricao "Descrição" FROM vorda_fin.instrucao_cobranca where gera_remessa = 1 and tipo_complemento = 'C'
/
  SELECT T.CODIGO_TIPO_MOVIMENTACAO "Código"         ,T.DESCRICAO "Descrição"   FROM VORDA_MAT.TIPO_MOVIMENTACAO T       ,VORDA_MAT.ESPECIE E  WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE    AND T.OPERACAO = 'E'    AND E.INCIDE_VALOR_CUSTO = 0    AND E.SOBREPOR_VALOR_CUSTO = 0
/
SELECT codigo_destino "Código", descricao "Descrição", ID_DESTINO_RECEPCAO_PRODUTO "Id"  FROM VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO = 1 order by codigo_destino
/
SELECT codigo_destino "Código", descricao "Descrição", ID_DESTINO_RECEPCAO_PRODUTO "Id"  FROM VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 order by codigo_destino
/
 SELECT AT.ID_AUTO_TEXTO AS "Código"
, AT.NOME          AS "Nome"
, AT.ASSUNTO       AS "Assunto"
, AT.MENSAGEM      AS "Mensagem"
, AT.ID_PROCESSO_NOTIFICACAO AS "Id Processo Notificação"
, PN.DESCRICAO     AS "Descrição"
FROM VORDA.AUTO_TEXTO AT,
VORDA.PROCESSO_NOTIFICACAO PN
WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+)
AND PN.ID_PROCESSO_NOTIFICACAO  = 7
/
 SELECT AT.ID_AUTO_TEXTO
      , AT.NOME
  FROM VORDA.AUTO_TEXTO AT,
       VORDA.PROCESSO_NOTIFICACAO PN
 WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) 
   AND PN.ID_PROCESSO_NOTIFICACAO  = :ID_PROCESSO_NOTIFICACAO     
   AND AT.ID_AUTO_TEXTO            = :ID_AUTO_TEXTO
/
SELECT /*PRG#4512*/
       p.id_param_nfe_contingencia,
       p.codigo_empresa,
       p.numero_autorizacao,
       p.data_inicio,
       p.quantidade,
       p.numero_inicial,
       p.numero_final,
       p.vencido,
       DECODE(p.vencido,1,'Sim','Não') descricao_vencido
  FROM vorda_ven.parametros_nfe_contingencia p
 WHERE p.codigo_empresa = :codigo_empresa
/
SELECT E.CODIGO_ENTIDADE,
       E.NOME,
       SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', VORDA.FORMATA_CPF(E.CPF_CNPJ), 'J', VORDA.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ,
       E.TIPO_ENTIDADE,
       P.CODIGO_EMPRESA,
       P.ID_PARAMETROS_AUTORIZA_XML,
       P.ID_ENTIDADE
 FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML P,
      VORDA_VEN.ENTIDADE E
WHERE P.ID_ENTIDADE = E.ID_ENTIDADE
  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
ORDER BY E.CODIGO_ENTIDADE
/
SELECT CODIGO_ENTIDADE,
       NOME,
       SUBSTR(DECODE(TIPO_ENTIDADE, 'F', VORDA.FORMATA_CPF(CPF_CNPJ), 'J', VORDA.FORMATA_CNPJ((CPF_CNPJ))), 1, 19) CPF_CNPJ, 
       TIPO_ENTIDADE
 FROM VORDA_VEN.ENTIDADE
WHERE ID_ENTIDADE = :id_entidade
ORDER BY CODIGO_ENTIDADE
/
SELECT i.DESCRICAO "Descrição", i.CODIGO_TIPO_IMPOSTO "Código"FROM VORDA_FIS.TIPO_IMPOSTO i ORDER BY i.DESCRICAO
/
SELECT CODIGO_FORNECEDOR "Código", RAZAO_SOCIAL "Nome do Fornecedor" FROM VORDA_MAT.FORNECEDOR
/
SELECT SEQUENCIAL_ESPECIE_TITULO "Cód", (CODIGO_ESPECIE||' - '||DESCRICAO) "Descrição", CODIGO_ESPECIE "Código" FROM VORDA_FIN.ESPECIE_TITULO
/
SELECT RAZAO_SOCIAL "Razão Social", CODIGO_EMPRESA "Código" FROM VORDA_FIS.EMPRESA
/
SELECT o.Descricao "Descrição", o.Codigo_Objeto_Custo "Código" FROM VORDA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1
/
SELECT O.Descricao "Descrição", O.Codigo_Objeto_Custo "Código" FROM VORDA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and  O.Ativo = 1
/
SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co   
 WHERE co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL
/
select /*PRG#4512*/ codigo_empenho "Código", descricao "Descrição" from VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1
/
select /*PRG#4512*/ codigo_empresa "Código", Razao_social "Razão Social" from vorda_fis.empresa
/
SELECT /*PRG#4512*/ c.sequencial_categoria_entrada "Código", c.descricao "Categoria" FROM vorda_mat.categoria_nota_entrada c where c.ativa = 1
/
select /*PRG#4512*/ f.codigo_fornecedor "Código", f.Razao_social "Fornecedor" from VORDA_mat.fornecedor F, vorda_ven.v_entidade e where F.id_entidade = e.id_entidade
/
select /*PRG#4512*/ codigo_objeto_custo "Código", descricao "Descrição" from VORDA_ger.objeto_custo where ativo = 1
/
select /*PRG#4512*/ id_especie_cobranca "Código", descricao "Descrição" from VORDA_FIN.ESPECIE_COBRANCA
/
select /*PRG#4512*/ R.codigo_representante "Código", R.razao_social "Descrição" from VORDA_FIN.REPRESENTANTE R, vorda_ven.v_entidade e where R.id_entidade = e.id_entidade
/
select /*PRG#4512*/ sequencial_especie_titulo "Código", descricao "Descrição", codigo_especie "Espécie" from VORDA_FIN.ESPECIE_TITULO
/
SELECT /*PRG#4512*/ c.sequencial_categoria_pedido "Código", c.descricao "Categoria" FROM vorda_ven.categoria_pedido c where c.ativa = 1
/
SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE "Código",          E.NOME "Razão Social",                             E.CPF_CNPJ "CNPJ",                                 E.FANTASIA "Nome Fantasia"                    FROM VORDA_VEN.V_ENTIDADE E                              ,VORDA_VEN.TRANSPORTADORA TR                  WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE                 AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1         ORDER BY E.NOME ASC
/
select codigo_instrucao_cobranca "Código", descricao "Descrição"   from vorda_fin.instrucao_cobranca   where tipo_complemento = 'D'    and campo_modificacao = 'D'    and atualiza_titulo = 1  order by codigo_instrucao_cobranca DESC
/
select codigo_natureza_operacao "Código", nome "Natureza Operação"   from vorda_mat.natureza_operacao  ORDER BY nome
/
SELECT /*PRG#4512*/ codigo "Código", descricao "Categoria" FROM vorda_fro.categoria_viagem
/
SELECT /*PRG#4512*/ codigo_despesa "Código", descricao "Descrição" FROM vorda_fro.tipo_despesa
/
SELECT codigo_despesa "Código",        descricao "Descrição"      FROM vorda_fro.tipo_despesa    WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa
/
SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO "Código",        ATXT.NOME  "Descrição",                           ATXT.ASSUNTO "Assunto"                       FROM VORDA.AUTO_TEXTO ATXT                       WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY ATXT.ID_AUTO_TEXTO ASC
/
SELECT Sequencial_Categoria_Entrada "Código"   ,   Descricao "Descrição"   FROM vorda_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao
/
SELECT codigo_despesa "Código",        descricao "Descrição"      FROM vorda_fro.tipo_despesa   ORDER BY codigo_despesa
/
SELECT T.SEQUENCIAL_CATEGORIA_ENTRADA
    ,  T.DESCRICAO
    ,  NVL(T.ATIVA,0) ATIVA
  FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA T
 WHERE T.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA
/
SELECT T.SEQUENCIAL_TIPO_DESPESA
    ,  T.DESCRICAO
    ,  T.TIPO_DESPESA
  FROM VORDA_FRO.TIPO_DESPESA T
 WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA
/
select e.codigo_entidade , 
       e.cpf_cnpj , 
       e.nome , 
       e.cidade 
  from vorda_ven.entidade e 
  where e.ignorar_consulta_sefaz = 1
 order by nome
/
SELECT ID_INTEGRACAO_API "Código", NOME "Nome" FROM VORDA_MAT.INTEGRACAO_API  ORDER BY NOME
/
SELECT ATXT.ID_AUTO_TEXTO "Código",
ATXT.NOME  "Descrição",
ATXT.ASSUNTO "Assunto"
FROM VORDA.AUTO_TEXTO ATXT
WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 7
ORDER BY ATXT.ID_AUTO_TEXTO ASC
/
SELECT cl.codigo_cliente "Código", cl.cgc "CNPJ", cl.razao_social "Razão Social"  FROM vorda_fin.cliente cl  WHERE cl.ativo_safe_trace = 0  ORDER BY cl.razao_social ASC
/
select e.codigo_entidade ,
e.cpf_cnpj ,
e.nome ,
e.cidade
from vorda_ven.entidade e
where e.ignorar_consulta_sefaz = 0
and e.ativa = 1
order by nome
/
select /*PRG#4512*/ F.codigo_fornecedor "Código", F.razao_social "Razão Social" from VORDA_mat.fornecedor F, vorda_ven.v_entidade e where situacao = 'A' and F.id_entidade = e.id_entidade
/
 select /*PRG #4434*/ codigo_empresa "Código Empresa", razao_social "Razão Social" from vorda_fis.empresa where codigo_empresa in (select * from vorda.empresas_permitidas)
/
SELECT Codigo_Tipo_Baixa "Código", Descricao "Descrição"  FROM Vorda_Fin.Tipo_Baixa  WHERE Tipo = 'N' ORDER BY Descricao
/
 SELECT codigo_instrucao_cobranca "Código" ,         descricao "Descrição"                   FROM vorda_fin.instrucao_cobranca i         WHERE i.campo_modificacao = 'A'              and i.tipo_modificacao  = 'S'            ORDER BY "Código"
/
 SELECT id_ocorrencia_pagar "Código" ,          descricao "Descrição"              FROM vorda_fin.ocorrencia_pagar        WHERE campo_modificacao = 'A'         order by "Código"
/
SELECT codigo_especie "Código" ,         nome           "Descrição"   FROM vorda_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY "Código"
/
SELECT CR.NUMERO_CONTA "Número Conta"  ,      CR.NOME "Nome"                    FROM VORDA_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA              = 'S'      AND CR.CODIGO_EMPRESA =1    ORDER BY CR.NUMERO_CONTA
/
 SELECT TB.CODIGO_TIPO_BAIXA "Código"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) "Descrição"    FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               AND TB.RECEBER = 1
/
select /*PRG#4512*/ o.codigo_objeto_custo "Código", o.descricao "Objeto de Custo" from VORDA_ger.objeto_custo o where o.ativo = 1
/
SELECT /*PRG# 5998*/ cc.Descricao "Descrição", cc.conta "Conta"                FROM vorda_fis.conta_contabil cc                                WHERE cc.ativa = 1                                                 AND cc.visivel_financeiro = 1                 AND ((cc.codigo_empresa =  1) OR                                   (       codigo_empresa IN (SELECT e.codigo_empresa                                                   FROM vorda_fis.filial e                                                  WHERE e.codigo_empresa_filial =  1 )))                 AND vorda_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0
/
Select /*PRG# 5998*/ ativa, visivel_financeiro from vorda_fis.conta_contabil
/
SELECT /*PRG# 5998*/ T.Descricao "Descrição", T.Codigo_Objeto_Custo "Código"                     FROM VORDA_GER.OBJETO_CUSTO T                       WHERE T.ATIVO = 1                                      AND exists (select 1 from vorda_fis.conta_contabil_objeto_custo co                where co.codigo_objeto_custo = t.codigo_objeto_custo                  and co.codigo_conta_contabil = 1 ) ORDER BY "Código"
/
SELECT /*PRG# 5998*/ Descricao "Descrição", Codigo_Objeto_Custo "Código"   FROM VORDA_GER.OBJETO_CUSTO                               WHERE Ativo = 1
/
select /*PRG#4512*/ ID_LAYOUT_EXP "Código", DESCRICAO "Descrição" from VORDA_VEN.LAYOUT_EXP WHERE ativo = 1
/
 SELECT /*PRG#4512*/ descricao "Descrição", id_layout_exp "Código"
   FROM vorda_ven.layout_exp
   WHERE ativo = 1
     AND novo_layout = 1
/
select /*PRG#4512*/ ID_LAYOUT_EXP "Código", DESCRICAO "Descrição"
from VORDA_VEN.LAYOUT_EXP
WHERE ativo = 1
  and nvl(NOVO_LAYOUT,0) = 1
/
SELECT /* PRG4512 */ t.codigo_tipo_movimentacao "Código", t.descricao "Descrição", t.operacao "Operação"
  FROM vorda_mat.tipo_movimentacao t
 WHERE t.operacao = 'E'
 ORDER BY t.descricao
/
SELECT descricao "Descrição", id_camara "Código"
  FROM VORDA_MAT.CAMARA WHERE ativo = 1
/
SELECT P.ID_PERMIS_CONTROLE_VIDA_RECEP,
       P.CODIGO_EMPRESA,
       P.USUARIO
FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P,
     VORDA_VEN.PARAMETROS PP
WHERE P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA
AND   P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,
       P.CODIGO_EMPRESA,
       P.OBSERVACAO_GERAL,
       SUBSTR(P.OBSERVACAO_CORPO,1,250) OBSERVACAO_CORPO
  FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO P
WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT P.ID_PALLET "N° Pallet",
DECODE(P.TIPO,'M','Misto', 'Normal') "Tipo Pallet",
DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') "Situação",
(TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) "Ordem Venda",
(SELECT COUNT(1) FROM VORDA_PCP.LOTE_ENTRADA L
WHERE
L.ID_PALLET = P.ID_PALLET) "Qtd Caixas Palletizadas"
FROM VORDA_PCP.PALLET P,
VORDA_VEN.ORDEM_VENDA OV
WHERE P.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+)
ORDER BY P.SITUACAO
/
 SELECT id_layout_exp "Código", descricao "Descrição"
FROM vorda_ven.layout_exp
WHERE ativo = 1
/
 SELECT a.codigo_almoxarifado "Código", a.nome "Almoxarifado" FROM vorda_mat.v_almoxarifado a
/
SELECT S.CODIGO_SETOR "Código"
,S.DESCRICAO
"Descrição"
FROM VORDA_PCP.SETOR_INDUSTRIA S
WHERE S.ATIVO = 1
ORDER BY S.CODIGO_SETOR
/
SELECT M.CODIGO_MOTIVO_BLOQUEIO "Código"
,M.DESCRICAO
"Descrição"
FROM VORDA_PCP.MOTIVO_BLOQUEIO M
WHERE M.ATIVO = 1
AND M.TIPO = 'B' ORDER BY M.CODIGO_MOTIVO_BLOQUEIO
/
select replace(wm_concat(pr.codigo_produto||'-'||pr.descricao), ',', ';') excecoes
  from vorda_ven.parametro_expedicao_tendal pet
     , vorda_ven.produto pr
 where pet.sequencial_produto = pr.sequencial_produto
   and pet.codigo_empresa     = :codigo_empresa
/
  select replace(wm_concat(pb.nome_alias),',',';') estacoes_trabalho 
  from vorda_ven.parametros_estacao_expedicao pe                         
         ,vorda_pcp.parametro_balanca pb                                 
    where pb.id_parametro_balanca = pe.id_parametro_balanca              
      and pb.codigo_empresa = :codigo_empresa
/
select /*PRG#4512*/ p.sequencial_produto,
       p.codigo_produto,
       p.descricao,
       p.assume_volume_nota
  from vorda_ven.produto p
 where sequencial_produto = decode(:sequencial_produto,0,sequencial_produto,:sequencial_produto)
   and p.assume_volume_nota = :assume_volume_nota
 order by p.descricao
/
SELECT TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE,
       SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE
  FROM VORDA_FIS.MODALIDADE_FRETE_NFE
 WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)
/
SELECT M.*,
       DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', '-') TIPO_TRANSPORTE_DESC
  FROM VORDA_FIS.MODALIDADE_FRETE_NFE M
 ORDER BY TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC
/
 SELECT a.codigo_almoxarifado "Código", a.nome "Almoxarifado"    FROM vorda_mat.v_almoxarifado a   WHERE a.codigo_empresa =  1
/
 SELECT m.codigo_tipo_movimentacao "Código", m.descricao "Descrição", m.operacao "Operação"    FROM VORDA_MAT.TIPO_MOVIMENTACAO M    WHERE M.OPERACAO =  1
/
SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO "Código", UPPER(NOME) "Descrição"   FROM VORDA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S'  ORDER BY NOME
/
SELECT /*PRG# 4489*/ TIPO_NATUREZA, UPPER(NOME) NOME
  FROM VORDA_MAT.NATUREZA_OPERACAO
 WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO 
   AND OPERACAO      = 'S'
/
SELECT T.CAMPO "Campo",
T.SIGNIFICADO "Significado"
FROM TABLE(VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T
/
SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO "Produto",        CODIGO_PRODUTO "Código",                          DESCRICAO "Descrição"                        FROM VORDA_VEN.PRODUTO                           WHERE ASSUME_VOLUME_NOTA = 0
/
SELECT ID_USUARIO_EXCECAO_DT_ENTREGA,
       CODIGO_EMPRESA,
       USUARIO       
FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA 
WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
/
SELECT RV.SEQUENCIAL_REGIAO_VENDA "Código",        RV.NOME "Descrição"   FROM VORDA_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  1   AND NOT EXISTS (SELECT 1                      FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = RV.CODIGO_EMPRESA                       AND P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)   ORDER BY RV.NOME ASC
/
SELECT J.ID_JANELA_ENTREGA "Código",        J.DESCRICAO "Descrição"   FROM VORDA_VEN.JANELA_ENTREGA J  WHERE J.ATIVO = 1   AND NOT EXISTS (SELECT 1                      FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = 1                      AND P.ID_JANELA_ENTREGA = J.ID_JANELA_ENTREGA)   ORDER BY J.DESCRICAO ASC
/
SELECT L.CODIGO_LINHA "Código",        L.DESCRICAO  "Descrição"   FROM VORDA_VEN.LINHA L  WHERE NOT EXISTS (SELECT 1                      FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = 1                      AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA )   ORDER BY L.DESCRICAO  ASC
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = F.USERNAME AND PC.CODIGO_EMPRESA = 1)
/
SELECT ac.*
FROM
  vorda_ven.permissao_analise_credito AC
WHERE
  ac.codigo_empresa = :codigo_empresa
/
select id_alcada_limite_credito
  ,    valor_inicial
  ,    valor_final
  from vorda_ven.alcada_limite_credito
  order by valor_inicial asc
/
select id_alcada_limite_credito_usuar
  ,    id_alcada_limite_credito
  ,    usuario
  ,    operacao
  from vorda_ven.alcada_limite_credito_usuario
 where id_alcada_limite_credito = :id_alcada_limite_credito
  order by usuario asc
/
SELECT *
  FROM VORDA_VEN.PARAMETROS_USUARIO_COBRANCA
WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
/
select id_alcada_limite_credito                                    
  ,    valor_inicial                                               
  ,    valor_final                                                 
 from vorda_ven.alcada_limite_credito                              
where( ((:valor_inicial between valor_inicial and valor_final)or   
        (:valor_final   between valor_inicial and valor_final)     
       )or                                                         
       ((valor_inicial between :valor_inicial and :valor_final)or  
        (valor_final   between :valor_inicial and :valor_final)    
       )                                                           
     )                                                             
  and id_alcada_limite_credito <> :id_alcada_limite_credito
/
select u.username  
   ,   f.nome     
  from all_users u           
   ,  vorda_rh.funcionario f 
  where u.username        = f.username 
    and f.username        is not null 
    and upper(f.username) = upper(:username)
/
select usuario                                                           
  from vorda_ven.alcada_limite_credito_usuario                           
  where upper(usuario)                = upper(:usuario)                  
    and id_alcada_limite_credito      =:id_alcada_limite_credito         
    and id_alcada_limite_credito_usuar<>:id_alcada_limite_credito_usuar
/
SELECT USERNAME "Usuário" FROM DBA_USERS U WHERE U.ACCOUNT_STATUS = 'OPEN' AND U.DEFAULT_TABLESPACE = 'USERS'
/
SELECT TMP.*
  FROM(
SELECT NVL(IC.ID_CANAL_VENDAS,TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS ,
       NVL(CVI.DESCRICAO,CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS ,
       TP.CODIGO_TIPO_CLIENTE ,
       IC.ID_TIPO_ATENDIMENTO
  FROM VORDA_FIN.TIPO_CLIENTE TP ,
       VORDA_FIN.TIPO_CLIENTE_CANAL IC ,
       VORDA_VEN.CANAL_VENDAS CVP ,
       VORDA_VEN.CANAL_VENDAS CVI 
 WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+)                    = TP.SEQUENCIAL_TIPO_CLIENTE 
   AND CVP.ID_CANAL_VENDAS(+)                           = TP.ID_CANAL_VENDAS
   AND CVI.ID_CANAL_VENDAS(+)                           = IC.ID_CANAL_VENDAS   
   AND NVL(IC.ID_TIPO_ATENDIMENTO,:ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO 
   AND TP.CODIGO_TIPO_CLIENTE                           = :CODIGO_TIPO_CLIENTE
   ) TMP
 WHERE    ID_CANAL_VENDAS IS NOT NULL
/
SELECT RS.CODIGO_REPRESENTANTE "Código",
RS.NOME_FANTASIA "Fantasia",
RS.CGC_CPF "CPF/CNPJ"
FROM VORDA_FIN.REPRESENTANTE RS
/
Select DISTINCT tc.Codigo "Código",  tc.Descricao "Descrição"   From Vorda_Fin.Tipo_Cadastro tc, vorda_fin.tipo_cadastro_usuario tcu  WHERE tc.id_tipo_cadastro = tcu.id_tipo_cadastro    AND tcu.usuario = ('VORDA_ADM') ORDER BY tc.codigo
/
SELECT R.SEQUENCIAL_REGIAO_VENDA "Região", R.NOME "Nome"
FROM VORDA_FIN.REGIAO_VENDA R
,VORDA_FIN.REGIAO_REPRESENTANTE RR
/
SELECT TC.CODIGO_TIPO_CLIENTE "Código" ,
TC.DESCRICAO "Descrição"
FROM VORDA_FIN.TIPO_CLIENTE TC
order by tc.codigo_tipo_cliente
/
SELECT T.ID_CLIENTE_TAMANHO "Código" ,
T.DESCRICAO "Descrição"
FROM VORDA_FIN.CLIENTE_TAMANHO T
order by T.ID_CLIENTE_TAMANHO
/
SELECT C.ID_TIPO_ATENDIMENTO "Código",
C.DESCRICAO  "Descrição"
FROM VORDA_VEN.TIPO_ATENDIMENTO C
ORDER BY C.ID_TIPO_ATENDIMENTO
/
SELECT C.ID_CLIENTE_NIVEIS "Código",
C.DESCRICAO  "Descrição"
FROM VORDA_FIN.CLIENTE_NIVEIS C
ORDER BY C.ID_CLIENTE_NIVEIS
/
SELECT P.ID_PUBLICO_VENDAS "Código",
P.DESCRICAO  "Descrição"
FROM VORDA_VEN.PUBLICO_VENDAS P
ORDER BY P.ID_PUBLICO_VENDAS
/
SELECT T.DESCRICAO , T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES 
  FROM VORDA_FIN.TIPO_CLIENTE T
 WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE
/
SELECT T.ID_CLIENTE_METRAGEM  ,
T.ID_CLIENTE_FUNCIONARIOS,
T.ID_CLIENTE_NIVEIS,
T.BANDEJADO
FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM T
WHERE T.ID_TIPO_ATENDIMENTO  = :ID_TIPO_ATENDIMENTO
/
SELECT IA.ID_INTEGRACAO_API "Código",        IA.NOME "Descrição"   FROM VORDA_MAT.INTEGRACAO_API IA
/
SELECT T.DESCRICAO "Descrição", T.SEQUENCIAL_CATEGORIA_ENTRADA "Código"
FROM VORDA_mat.Categoria_Nota_Entrada t
WHERE t.ATIVA = 1
AND ((T.UTILIZA_PERMISSAO_USUARIO = 0)
OR  (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1
FROM VORDA_MAT.CATEGORIA_ENTRADA_USUARIO Z
WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA
AND Z.USUARIO = USER
)))
/
SELECT U.ID_PARAMETROS_FORNECEDOR_UF,
       U.CODIGO_EMPRESA,
       U.UF,
       U.CODIGO_FORNECEDOR,
       F.RAZAO_SOCIAL
  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U,
       VORDA_MAT.FORNECEDOR F
 WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR
   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA
ORDER BY 1
/
select UF 
  from vorda_mat.estado 
 ORDER BY UF
/
select uf, razao_social 
  from vorda_mat.fornecedor 
 where codigo_fornecedor = :codigo_fornecedor
/
SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL
  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U,
       VORDA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = U.CODIGO_FORNECEDOR
   AND U.UF = :UF
   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND U.ID_PARAMETROS_FORNECEDOR_UF <> :ID_PARAMETROS_FORNECEDOR_UF
/
SELECT uf   
  FROM VORDA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
/
SELECT PR.CODIGO_PRODUTO 
      , PR.DESCRICAO
      , P.CODIGO_EMPRESA
      , P.SEQUENCIAL_PRODUTO
      , P.ID_PARAMETRO_EXPEDICAO_TENDAL
  FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL  P ,
             VORDA_VEN.PRODUTO PR 
WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO 
      AND P.CODIGO_EMPRESA   = :CODIGO_EMPRESA
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND F.CODIGO_EMPRESA =  1
/
select pexped.id_parametro_estacao_expedicao
      ,pexped.id_parametro_balanca
      ,pexped.codigo_empresa
      ,pexped.permite_carne_com_osso
      ,pexped.permite_caixaria
      ,pb.estacao
      ,pb.nome_alias
  from vorda_ven.parametros_estacao_expedicao pexped
      ,vorda_pcp.parametro_balanca pb
 where pexped.id_parametro_balanca = pb.id_parametro_balanca
   and pexped.codigo_empresa = :codigo_empresa
   and ((:filtra_carne_osso = 0) or ((:filtra_carne_osso = 1) and (pexped.permite_carne_com_osso = :permite_carne_com_osso)))
   and ((:filtra_caixaria = 0) or ((:filtra_caixaria = 1) and (pexped.permite_caixaria = :permite_caixaria)))
   order by pb.estacao
/
 select p.estacao "Nome Computador"
,p.nome_alias "Estação de Trabalho"
,p.id_parametro_balanca "Id"
from vorda_pcp.parametro_balanca p
where p.codigo_empresa =  1
/
SELECT C.CODIGO_CLIENTE "Código",
C.RAZAO_SOCIAL
"Razão Social",
C.NOME_FANTAZIA "Fantasia"
FROM VORDA_FIN.CLIENTE C
ORDER BY C.CODIGO_CLIENTE
/
SELECT * FROM (
    SELECT
      E.CODIGO_EMPRESA "Codigo",
      E.RAZAO_SOCIAL "Razão_Social",
      E.NOME_FANTASIA "Nome Fantasia",
      E.CGC "CGC",
      E.PARTICIPA_CREDITO_COBRANCA
    FROM VORDA_FIS.EMPRESA E,
         VORDA_FIS.EMPRESA S
   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO
     AND NOT EXISTS (SELECT 1 FROM VORDA_FIS.FILIAL F
                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA
                     )
ORDER BY  E.CODIGO_EMPRESA
)
/
 SELECT /*PRG 8882*/ 
               USUARIO, 
               DATA_ALTERACAO,
               SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR,
               VALOR_ATUAL VERSAO
   FROM VORDA.PARAMETRO_LOG
 WHERE NOME_TABELA  = 'VORDA_VEN.PARAMETROS'
      AND NOME_CAMPO   = 'DADOS_ADICIONAIS_DANFE'
      AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA
  ORDER BY DATA_ALTERACAO DESC
/
SELECT CODIGO_ALMOXARIFADO FROM VORDA_MAT.ALMOXARIFADO
/
SELECT SEQUENCIAL_TABELA_PRECO FROM VORDA_VEN.TABELA_PRECO
/
SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM VORDA_VEN.CATEGORIA_PEDIDO
/
SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA
/
SELECT ID_ESPECIE_COBRANCA FROM VORDA_FIN.ESPECIE_COBRANCA
/
SELECT CODIGO_INDICE FROM VORDA_FIN.INDICE
/
SELECT ID_INTEGRACAO_API FROM VORDA_MAT.INTEGRACAO_API
/
SELECT ID_AUTO_TEXTO FROM VORDA.AUTO_TEXTO
/
SELECT ID_MODELO_DOCUMENTO FROM VORDA.MODELO_DOCUMENTO
/
SELECT SEQUENCIAL_ESPECIE_TITULO FROM VORDA_FIN.ESPECIE_TITULO
/
SELECT ID_DESTINO_RECEPCAO_PRODUTO FROM VORDA_VEN.DESTINO_RECEPCAO_PRODUTO
/
SELECT CODIGO_TIPO_BAIXA FROM VORDA_FIN.TIPO_BAIXA
/
SELECT CODIGO_INSTRUCAO_COBRANCA FROM VORDA_FIN.INSTRUCAO_COBRANCA
/
SELECT CODIGO_TIPO_MOVIMENTACAO FROM VORDA_MAT.TIPO_MOVIMENTACAO
/
SELECT CODIGO_TIPO_IMPOSTO FROM VORDA_FIS.TIPO_IMPOSTO
/
SELECT CODIGO_FORNECEDOR FROM VORDA_MAT.FORNECEDOR
/
SELECT CODIGO_EMPRESA FROM VORDA_FIS.EMPRESA
/
SELECT CODIGO_OBJETO_CUSTO FROM VORDA_GER.OBJETO_CUSTO
/
SELECT CODIGO_NATUREZA_OPERACAO FROM VORDA_MAT.NATUREZA_OPERACAO
/
SELECT CODIGO_EMPENHO FROM VORDA_GER.EMPENHO
/
SELECT CODIGO_REPRESENTANTE FROM VORDA_FIN.REPRESENTANTE
/
SELECT ID_ENTIDADE FROM VORDA_VEN.ENTIDADE
/
SELECT ID_CATEGORIA_VIAGEM FROM VORDA_FRO.CATEGORIA_VIAGEM
/
SELECT SEQUENCIAL_TIPO_DESPESA FROM VORDA_FRO.TIPO_DESPESA
/
SELECT ID_LAYOUT_EXP FROM VORDA_VEN.LAYOUT_EXP
/
SELECT ID_CAMARA FROM VORDA_MAT.CAMARA
/
SELECT ID_PALLET FROM VORDA_PCP.PALLET
/
SELECT ID_SETOR_INDUSTRIA FROM VORDA_PCP.SETOR_INDUSTRIA
/
SELECT ID_MOTIVO_BLOQUEIO FROM VORDA_PCP.MOTIVO_BLOQUEIO
/
SELECT CODIGO_CONTA_CONTABIL FROM VORDA_FIS.CONTA_CONTABIL
/
SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM VORDA_FIN.SITUACAO_CLIENTE
/
SELECT ID_OCORRENCIA_PAGAR FROM VORDA_FIN.OCORRENCIA_PAGAR
/
SELECT SEQUENCIAL_ESPECIE_COMISSAO FROM VORDA_FIN.ESPECIE_COMISSAO
/
SELECT SEQUENCIAL_CONTA_CORRENTE FROM VORDA_FIN.CONTA_CORRENTE
/
SELECT SEQUENCIAL_REGIAO_VENDA FROM VORDA_FIN.REGIAO_VENDA
/
SELECT ID_TIPO_CADASTRO FROM VORDA_FIN.TIPO_CADASTRO
/
SELECT ID_CANAL_VENDAS FROM VORDA_VEN.CANAL_VENDAS
/
SELECT SEQUENCIAL_TIPO_CLIENTE FROM VORDA_FIN.TIPO_CLIENTE
/
SELECT ID_CLIENTE_TAMANHO FROM VORDA_FIN.CLIENTE_TAMANHO
/
SELECT ID_TIPO_ATENDIMENTO FROM VORDA_VEN.TIPO_ATENDIMENTO
/
SELECT ID_CLIENTE_METRAGEM FROM VORDA_FIN.CLIENTE_METRAGEM
/
SELECT ID_CLIENTE_FUNCIONARIOS FROM VORDA_FIN.CLIENTE_FUNCIONARIOS
/
SELECT ID_CLIENTE_NIVEIS FROM VORDA_FIN.CLIENTE_NIVEIS
/
SELECT ID_PUBLICO_VENDAS FROM VORDA_VEN.PUBLICO_VENDAS
/
SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VORDA_VEN.CONDICAO_PAGAMENTO
/
SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA
/
SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA
/
SELECT DESCRICAO FROM VORDA_VEN.CATEGORIA_PEDIDO
/
SELECT DESCRICAO FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA
/
SELECT CODIGO_SITUACAO FROM VORDA_FIN.SITUACAO_CLIENTE
/
SELECT DESCRICAO FROM VORDA_FIN.SITUACAO_CLIENTE
/
SELECT NOME FROM VORDA_MAT.ALMOXARIFADO
/
SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR
/
SELECT DESCRICAO FROM VORDA_GER.EMPENHO
/
SELECT DESCRICAO FROM VORDA_GER.OBJETO_CUSTO
/
SELECT DESCRICAO FROM VORDA_FIN.ESPECIE_TITULO
/
SELECT CODIGO_ESPECIE FROM VORDA_FIN.ESPECIE_TITULO
/
SELECT DESCRICAO FROM VORDA_FIN.ESPECIE_COBRANCA
/
SELECT DESCRICAO FROM VORDA_FIN.INDICE
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_BAIXA
/
SELECT NOME FROM VORDA_MAT.NATUREZA_OPERACAO
/
SELECT CODIGO FROM VORDA_FRO.CATEGORIA_VIAGEM
/
SELECT DESCRICAO FROM VORDA_FRO.CATEGORIA_VIAGEM
/
SELECT CODIGO_DESPESA FROM VORDA_FRO.TIPO_DESPESA
/
SELECT DESCRICAO FROM VORDA_FRO.TIPO_DESPESA
/
SELECT DESCRICAO FROM VORDA_VEN.TABELA_PRECO
/
SELECT NUMERO_TABELA FROM VORDA_VEN.TABELA_PRECO
/
SELECT DESCRICAO FROM VORDA_FIN.INSTRUCAO_COBRANCA
/
SELECT RAZAO_SOCIAL FROM VORDA_FIN.REPRESENTANTE
/
SELECT DESCRICAO FROM VORDA_VEN.LAYOUT_EXP
/
SELECT DESCRICAO FROM VORDA_FIS.CONTA_CONTABIL
/
SELECT CONTA FROM VORDA_FIS.CONTA_CONTABIL
/
SELECT DESCRICAO FROM VORDA_MAT.TIPO_MOVIMENTACAO
/
SELECT DESCRICAO FROM VORDA_FIN.OCORRENCIA_PAGAR
/
SELECT NOME FROM VORDA_FIN.ESPECIE_COMISSAO
/
SELECT CODIGO_ESPECIE FROM VORDA_FIN.ESPECIE_COMISSAO
/
SELECT GERA_ESTORNO_COMISSAO FROM VORDA_FIN.INSTRUCAO_COBRANCA
/
SELECT CODIGO_TABELA_PRECO FROM VORDA_VEN.TABELA_PRECO
/
SELECT CODIGO_CONDICAO_PAGAMENTO FROM VORDA_VEN.CONDICAO_PAGAMENTO
/
SELECT DESCRICAO FROM VORDA_VEN.CONDICAO_PAGAMENTO
/
SELECT CODIGO_ENTIDADE FROM VORDA_VEN.ENTIDADE
/
SELECT NOME FROM VORDA_VEN.ENTIDADE
/
SELECT DBLINK FROM VORDA.UNIDADE
/
SELECT CODIGO_EMPRESA FROM VORDA_MAT.ALMOXARIFADO
/
SELECT NOME FROM VORDA.AUTO_TEXTO
/
SELECT DESCRICAO FROM VORDA.MODELO_DOCUMENTO
/
SELECT NOME FROM VORDA_MAT.INTEGRACAO_API
/
SELECT NUMERO_CONTA FROM VORDA_FIN.CONTA_CORRENTE
/
SELECT NOME FROM VORDA_FIN.CONTA_CORRENTE
/
SELECT DETALHES FROM VORDA_FIN.TIPO_CLIENTE
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_CLIENTE
/
SELECT CODIGO_TIPO_CLIENTE FROM VORDA_FIN.TIPO_CLIENTE
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_TAMANHO
/
SELECT DESCRICAO FROM VORDA_VEN.TIPO_ATENDIMENTO
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_METRAGEM
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_FUNCIONARIOS
/
SELECT DESCRICAO FROM VORDA_VEN.PUBLICO_VENDAS
/
SELECT DESCRICAO FROM VORDA_VEN.CANAL_VENDAS
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_NIVEIS
/
SELECT CODIGO FROM VORDA_FIN.TIPO_CADASTRO
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_CADASTRO
/
SELECT NOME_FANTASIA FROM VORDA_FIN.REPRESENTANTE
/
SELECT NOME FROM VORDA_FIN.REGIAO_VENDA
/
SELECT CODIGO_DESTINO FROM VORDA_VEN.DESTINO_RECEPCAO_PRODUTO
/
SELECT DESCRICAO FROM VORDA_VEN.DESTINO_RECEPCAO_PRODUTO
/
SELECT DESCRICAO FROM VORDA_MAT.CAMARA
/
SELECT CODIGO_SETOR FROM VORDA_PCP.SETOR_INDUSTRIA
/
SELECT DESCRICAO FROM VORDA_PCP.SETOR_INDUSTRIA
/
SELECT CODIGO_MOTIVO_BLOQUEIO FROM VORDA_PCP.MOTIVO_BLOQUEIO
/
SELECT DESCRICAO FROM VORDA_PCP.MOTIVO_BLOQUEIO
/
SELECT DESCRICAO FROM VORDA_FIS.TIPO_IMPOSTO
/
SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :1
/
SELECT DESCRICAO FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :1
/
SELECT DESCRICAO FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :1
/
SELECT CODIGO_SITUACAO FROM VORDA_FIN.SITUACAO_CLIENTE WHERE SEQUENCIAL_SITUACAO_CLIENTE = :1
/
SELECT DESCRICAO FROM VORDA_FIN.SITUACAO_CLIENTE WHERE SEQUENCIAL_SITUACAO_CLIENTE = :1
/
SELECT NOME FROM VORDA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :1
/
SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1
/
SELECT DESCRICAO FROM VORDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :1
/
SELECT DESCRICAO FROM VORDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :1
/
SELECT CODIGO_ESPECIE FROM VORDA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1
/
SELECT DESCRICAO FROM VORDA_FIN.INDICE WHERE CODIGO_INDICE = :1
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1
/
SELECT NOME FROM VORDA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :1
/
SELECT CODIGO FROM VORDA_FRO.CATEGORIA_VIAGEM WHERE ID_CATEGORIA_VIAGEM = :1
/
SELECT DESCRICAO FROM VORDA_FRO.CATEGORIA_VIAGEM WHERE ID_CATEGORIA_VIAGEM = :1
/
SELECT CODIGO_DESPESA FROM VORDA_FRO.TIPO_DESPESA WHERE SEQUENCIAL_TIPO_DESPESA = :1
/
SELECT DESCRICAO FROM VORDA_FRO.TIPO_DESPESA WHERE SEQUENCIAL_TIPO_DESPESA = :1
/
SELECT DESCRICAO FROM VORDA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :1
/
SELECT NUMERO_TABELA FROM VORDA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1
/
SELECT RAZAO_SOCIAL FROM VORDA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1
/
SELECT DESCRICAO FROM VORDA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :1
/
SELECT DESCRICAO FROM VORDA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :1
/
SELECT CONTA FROM VORDA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :1
/
SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1
/
SELECT DESCRICAO FROM VORDA_MAT.TIPO_MOVIMENTACAO WHERE CODIGO_TIPO_MOVIMENTACAO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :1
/
SELECT NOME FROM VORDA_FIN.ESPECIE_COMISSAO WHERE SEQUENCIAL_ESPECIE_COMISSAO = :1
/
SELECT CODIGO_ESPECIE FROM VORDA_FIN.ESPECIE_COMISSAO WHERE SEQUENCIAL_ESPECIE_COMISSAO = :1
/
SELECT GERA_ESTORNO_COMISSAO FROM VORDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1
/
SELECT CODIGO_TABELA_PRECO FROM VORDA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :1
/
SELECT CODIGO_CONDICAO_PAGAMENTO FROM VORDA_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :1
/
SELECT DESCRICAO FROM VORDA_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :1
/
SELECT CODIGO_ENTIDADE FROM VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :1
/
SELECT NOME FROM VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :1
/
SELECT CODIGO_ALMOXARIFADO FROM VORDA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :1
/
SELECT NOME FROM VORDA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1
/
SELECT DESCRICAO FROM VORDA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :1
/
SELECT NOME FROM VORDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :1
/
SELECT NUMERO_CONTA FROM VORDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1
/
SELECT NOME FROM VORDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1
/
SELECT DETALHES FROM VORDA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = :1
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = :1
/
SELECT CODIGO_TIPO_CLIENTE FROM VORDA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = :1
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_TAMANHO WHERE ID_CLIENTE_TAMANHO = :1
/
SELECT DESCRICAO FROM VORDA_VEN.TIPO_ATENDIMENTO WHERE ID_TIPO_ATENDIMENTO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_METRAGEM WHERE ID_CLIENTE_METRAGEM = :1
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_FUNCIONARIOS WHERE ID_CLIENTE_FUNCIONARIOS = :1
/
SELECT DESCRICAO FROM VORDA_VEN.PUBLICO_VENDAS WHERE ID_PUBLICO_VENDAS = :1
/
SELECT DESCRICAO FROM VORDA_VEN.CANAL_VENDAS WHERE ID_CANAL_VENDAS = :1
/
SELECT DESCRICAO FROM VORDA_FIN.CLIENTE_NIVEIS WHERE ID_CLIENTE_NIVEIS = :1
/
SELECT CODIGO FROM VORDA_FIN.TIPO_CADASTRO WHERE ID_TIPO_CADASTRO = :1
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_CADASTRO WHERE ID_TIPO_CADASTRO = :1
/
SELECT NOME_FANTASIA FROM VORDA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1
/
SELECT NOME FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :1
/
SELECT CODIGO_DESTINO FROM VORDA_VEN.DESTINO_RECEPCAO_PRODUTO WHERE ID_DESTINO_RECEPCAO_PRODUTO = :1
/
SELECT DESCRICAO FROM VORDA_VEN.DESTINO_RECEPCAO_PRODUTO WHERE ID_DESTINO_RECEPCAO_PRODUTO = :1
/
SELECT DESCRICAO FROM VORDA_MAT.CAMARA WHERE ID_CAMARA = :1
/
SELECT CODIGO_SETOR FROM VORDA_PCP.SETOR_INDUSTRIA WHERE ID_SETOR_INDUSTRIA = :1
/
SELECT DESCRICAO FROM VORDA_PCP.SETOR_INDUSTRIA WHERE ID_SETOR_INDUSTRIA = :1
/
SELECT CODIGO_MOTIVO_BLOQUEIO FROM VORDA_PCP.MOTIVO_BLOQUEIO WHERE ID_MOTIVO_BLOQUEIO = :1
/
SELECT DESCRICAO FROM VORDA_PCP.MOTIVO_BLOQUEIO WHERE ID_MOTIVO_BLOQUEIO = :1
/
SELECT DESCRICAO FROM VORDA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :1
/
SELECT sequencial_situacao_cliente FROM vorda_fin.situacao_cliente WHERE codigo_situacao = :1
/
SELECT ID_CATEGORIA_VIAGEM FROM VORDA_FRO.CATEGORIA_VIAGEM WHERE CODIGO = :1
/
SELECT SEQUENCIAL_ESPECIE_COMISSAO FROM vorda_fin.especie_comissao WHERE codigo_especie = :1
/
SELECT E.ID_ENTIDADE FROM VORDA_VEN.ENTIDADE E, VORDA_VEN.TRANSPORTADORA TR WHERE E.CODIGO_ENTIDADE = :1
AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)
/
SELECT ID_TIPO_CADASTRO FROM VORDA_FIN.TIPO_CADASTRO WHERE Codigo = :1
/
SELECT Nome FROM vorda_mat.v_almoxarifado WHERE Codigo_Almoxarifado = :1
/
SELECT DESCRICAO FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :1
AND (ativa = 1)
/
SELECT descricao FROM VORDA_VEN.tabela_preco WHERE numero_tabela = :1
/
SELECT NOME FROM VORDA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1
AND (ID_PROCESSO_NOTIFICACAO = 7)
/
SELECT SEQUENCIAL_LINHA FROM VORDA_VEN.LINHA WHERE CODIGO_LINHA = :1
/
SELECT ID_ENTIDADE FROM VORDA_mat.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1
/
SELECT SEQUENCIAL_PRODUTO FROM VORDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1
/
SELECT USERNAME FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = :1
/
SELECT NOME_FANTAZIA FROM VORDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :1
/
SELECT descricao FROM vorda_fin.situacao_cliente WHERE codigo_situacao = :1
/
SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1
AND (SITUACAO = 'A' )
/
SELECT DESCRICAO FROM VORDA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1
/
SELECT descricao FROM vorda_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :1
AND (campo_modificacao = 'A' and  tipo_modificacao  = 'S')
/
SELECT descricao FROM vorda_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = :1
AND (campo_modificacao = 'A' )
/
SELECT nome FROM vorda_fin.especie_comissao WHERE codigo_especie = :1
AND (operacao = 'C' )
/
SELECT DESCRICAO FROM VORDA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1
AND (TIPO = 'CD' AND RECEBER = 1)
/
SELECT (DESCRICAO) FROM VORDA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :1
/
SELECT Descricao FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = :1
/
SELECT (CODIGO_ESPECIE||' - '||DESCRICAO) FROM VORDA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :1
/
SELECT E.NOME FROM VORDA_VEN.ENTIDADE E, VORDA_VEN.TRANSPORTADORA TR WHERE E.CODIGO_ENTIDADE = :1
/
SELECT DESCRICAO FROM VORDA_FRO.CATEGORIA_VIAGEM WHERE CODIGO = :1
/
SELECT Descricao FROM VORDA_FIN.TIPO_CADASTRO WHERE Codigo = :1
/
SELECT C.DESCRICAO FROM VORDA_FIN.CLIENTE_METRAGEM C WHERE C.ID_CLIENTE_METRAGEM = :1
/
SELECT C.DESCRICAO FROM VORDA_FIN.CLIENTE_FUNCIONARIOS C WHERE C.ID_CLIENTE_FUNCIONARIOS = :1
/
SELECT DESCRICAO FROM VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT WHERE CODIGO_DESTINO = :1
/
SELECT ID_PALLET FROM VORDA_PCP.PALLET WHERE ID_PALLET = :1
/
SELECT U.USERNAME "Usuário" FROM ALL_USERS U , VORDA_RH.FUNCIONARIO F   WHERE  U.USERNAME = F.USERNAME   AND NOT EXISTS (SELECT 1 FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO AC                   WHERE AC.USUARIO = U.USERNAME                   AND   AC.CODIGO_EMPRESA = 1)
/
select u.username "Usuário"     ,   f.nome "Nome"           from all_users u              ,  vorda_rh.funcionario f   where u.username = f.username     and f.username  is not null     and not exists (select 1                                   from vorda_ven.alcada_limite_credito_usuario                       where usuario= f.username                                             and id_alcada_limite_credito =2 )
/
 SELECT F.CODIGO_FORNECEDOR "Código",
F.UF,
F.RAZAO_SOCIAL "Razão Social"
FROM VORDA_MAT.FORNECEDOR F, VORDA_VEN.V_ENTIDADE E
WHERE F.ID_ENTIDADE = E.ID_ENTIDADE
AND NOT EXISTS(SELECT 1
FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U
WHERE u.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR
AND U.CODIGO_EMPRESA = 1) 
AND NOT EXISTS(SELECT 1
FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U
WHERE u.uf =
f.uf
AND U.CODIGO_EMPRESA = 1) 
    ORDER BY 1
/
 SELECT CODIGO_PRODUTO "Código" ,
DESCRICAO "Descrição"
FROM VORDA_VEN.PRODUTO PR
WHERE PR.TIPO_CLASSIFICACAO = 'CCO'
AND NOT EXISTS (SELECT 1
FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL P
WHERE PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
AND P.CODIGO_EMPRESA
=
1 )
/
SELECT F.USERNAME "Usuário" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND F.CODIGO_EMPRESA = 1  AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = F.USERNAME)
/
 select p.estacao "Nome Computador" ,p.nome_alias "Estação de Trabalho" ,p.id_parametro_balanca "Id" from vorda_pcp.parametro_balanca p where p.codigo_empresa = 1            and not exists (select 1                               from vorda_ven.parametros_estacao_expedicao pe                              where pe.id_parametro_balanca = p.id_parametro_balanca   and pe.permite_caixaria = 1 )  order by p.nome_alias
/
SELECT C.ID_CLIENTE_METRAGEM "Código",
C.DESCRICAO  "Descrição"
FROM VORDA_FIN.CLIENTE_METRAGEM C
WHERE EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM TM
WHERE TM.ID_CLIENTE_METRAGEM  = C.ID_CLIENTE_METRAGEM
AND TM.ID_TIPO_ATENDIMENTO =
1)
ORDER BY C.ID_CLIENTE_METRAGEM
/
SELECT C.ID_CLIENTE_FUNCIONARIOS "Código",
C.DESCRICAO  "Descrição"
FROM VORDA_FIN.CLIENTE_FUNCIONARIOS C
WHERE EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM TM
WHERE TM.ID_CLIENTE_FUNCIONARIOS  = C.ID_CLIENTE_FUNCIONARIOS
AND TM.ID_TIPO_ATENDIMENTO =
1)
ORDER BY C.ID_CLIENTE_FUNCIONARIOS
/
  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = 200001
/
SELECT G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME NOME_FAMILIA, G.BAIXA_ESTOQUE_IMPORTACAO_NOTA
  FROM VORDA_MAT.GRUPO G,
       VORDA_MAT.FAMILIA F,
       VORDA_MAT.ALMOXARIFADO A
 WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA
   AND F.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO   
ORDER BY G.CODIGO_FAMILIA, 
G.CODIGO_GRUPO
/
 SELECT m.codigo_tipo_movimentacao "Código", m.descricao "Descrição", m.operacao "Operação"    FROM VORDA_MAT.TIPO_MOVIMENTACAO M    WHERE M.OPERACAO = 'S'
/
 SELECT CC.DESCRICAO "Descrição", CC.CONTA "Conta" FROM VORDA_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = 1) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM VORDA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = 1 ))) AND VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0
/
SELECT Descricao FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = :1
AND ( ATIVA = 1
AND VISIVEL_FINANCEIRO = 1
AND ((CODIGO_EMPRESA = 1) OR
(CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA
FROM VORDA_FIS.FILIAL E
WHERE E.CODIGO_EMPRESA_FILIAL = 1 )))
AND VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0)
/
SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL    
   FROM VORDA_FIS.CONTA_CONTABIL CC 
  WHERE CC.ATIVA = 1 
    AND CC.VISIVEL_FINANCEIRO = 1 
    AND ((CC.CODIGO_EMPRESA =  1) OR    
    (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA   
                          FROM VORDA_FIS.FILIAL E   
                         WHERE E.CODIGO_EMPRESA_FILIAL = 1 )))
    AND CC.CONTA = :CONTA
/
SELECT name "UserName" , user# "User_Id"
FROM sys.user$
WHERE exists (select * from sys.sysauth$ privs, sys.user$ role
where privs.grantee# = user$.user#
and privs.privilege# = role.user#
and role.name = 'VORDA_USER')
/
select '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from vorda_fis.empresa where VORDA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social
/
SELECT PLANO_CONTAS_UNIFICADO FROM VORDA.CONFIG_VORDA
/
SELECT UTILIZA_ICMS_ST_ANTECIPADO FROM VORDA.CONFIG_VORDA
/
SELECT VORDA_VEN.SQ_PARAMETROS_AUTORIZA_XML.NEXTVAL SEQUENCIAL FROM DUAL
/
SELECT * FROM vorda_ven.permissao_tipo_agente WHERE id_parametro = :id_parametro
/
SELECT ENDERECAMENTO_CAMARA FROM VORDA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = :estacao AND CODIGO_EMPRESA = :codigo_empresa
/
SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO "Código", C.DESCRICAO "Descrição" FROM VORDA_VEN.CATEGORIA_PEDIDO C WHERE C.ATIVA = 1 ORDER BY C.DESCRICAO
/
