-- Host schemas VORDA_GER, VORDA_PCP, VORDA_FRO, VORDA_RH and VORDA_NFE.

-- VORDA_GER.OBJETO_CUSTO (cost objects)
CREATE TABLE OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(100),
    ATIVO               NUMBER(1,0)
);

-- VORDA_GER.EMPENHO (commitments; with the unified chart, accounting accounts)
CREATE TABLE EMPENHO (
    CODIGO_EMPENHO          NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO               VARCHAR2(100),
    ATIVO                   NUMBER(1,0),
    TIPO_EMPENHO_FINANCEIRO NUMBER(1,0),
    ID_CONTA_CONTABIL       NUMBER(10,0)
);

-- VORDA_PCP.PALLET (TIPO 'M' mixed, 'N' normal; SITUACAO 'I', 'E', 'C')
CREATE TABLE PALLET (
    ID_PALLET      NUMBER(10,0) NOT NULL PRIMARY KEY,
    TIPO           VARCHAR2(1),
    SITUACAO       VARCHAR2(1),
    ID_ORDEM_VENDA NUMBER(10,0),
    CODIGO_EMPRESA NUMBER(5,0)
);

-- VORDA_PCP.LOTE_ENTRADA (boxes put on a pallet)
CREATE TABLE LOTE_ENTRADA (
    ID_LOTE_ENTRADA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ID_PALLET       NUMBER(10,0),
    PESO_LIQUIDO    NUMBER(15,3)
);
CREATE INDEX LOTE_ENTRADA_PALLET ON LOTE_ENTRADA (ID_PALLET);

-- VORDA_PCP.MOTIVO_BLOQUEIO (blocking reasons; TIPO 'B' block, 'D' release)
CREATE TABLE MOTIVO_BLOQUEIO (
    ID_MOTIVO_BLOQUEIO     NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODIGO_MOTIVO_BLOQUEIO NUMBER(10,0),
    DESCRICAO              VARCHAR2(100),
    TIPO                   VARCHAR2(1),
    ATIVO                  NUMBER(1,0)
);

-- VORDA_PCP.PARAMETRO_BALANCA (weighing stations: computer name, display name, chamber addressing)
CREATE TABLE PARAMETRO_BALANCA (
    ID_PARAMETRO_BALANCA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ESTACAO              VARCHAR2(60),
    NOME_ALIAS           VARCHAR2(60),
    CODIGO_EMPRESA       NUMBER(5,0),
    ENDERECAMENTO_CAMARA NUMBER(1,0)
);
CREATE INDEX PARAMETRO_BALANCA_ESTACAO ON PARAMETRO_BALANCA (ESTACAO, CODIGO_EMPRESA);

-- VORDA_PCP.SETOR_INDUSTRIA (plant sectors)
CREATE TABLE SETOR_INDUSTRIA (
    ID_SETOR_INDUSTRIA NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODIGO_SETOR       NUMBER(10,0),
    DESCRICAO          VARCHAR2(100),
    ATIVO              NUMBER(1,0)
);

-- VORDA_FRO.CATEGORIA_VIAGEM (trip categories)
CREATE TABLE CATEGORIA_VIAGEM (
    ID_CATEGORIA_VIAGEM NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODIGO              VARCHAR2(20),
    DESCRICAO           VARCHAR2(100)
);

-- VORDA_FRO.TIPO_DESPESA (fleet expense types; TIPO_DESPESA 'C' credit, 'D' debit)
CREATE TABLE TIPO_DESPESA (
    SEQUENCIAL_TIPO_DESPESA NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODIGO_DESPESA          NUMBER(10,0),
    DESCRICAO               VARCHAR2(100),
    TIPO_DESPESA            VARCHAR2(1)
);

-- VORDA_RH.FUNCIONARIO (employees; USERNAME is the database user, upper case)
CREATE TABLE FUNCIONARIO (
    CODIGO_FUNCIONARIO NUMBER(10,0) NOT NULL PRIMARY KEY,
    NOME               VARCHAR2(100),
    USERNAME           VARCHAR2(30),
    CODIGO_EMPRESA     NUMBER(5,0),
    VISUALIZAR_REGIOES NUMBER(1,0)
);
CREATE INDEX FUNCIONARIO_USERNAME ON FUNCIONARIO (USERNAME);

-- VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL (substitution variables of the DANFE additional data)
CREATE TABLE PPL_VARIAVEIS_DADOS_INFCPL (
    CAMPO       VARCHAR2(60) NOT NULL PRIMARY KEY,
    SIGNIFICADO VARCHAR2(200)
);

INSERT INTO PPL_VARIAVEIS_DADOS_INFCPL (CAMPO, SIGNIFICADO) VALUES
    ('<numero_pedido>', 'Número do pedido de venda'),
    ('<numero_romaneio>', 'Número do romaneio de expedição'),
    ('<codigo_cliente>', 'Código do cliente'),
    ('<nome_representante>', 'Nome do representante da venda'),
    ('<condicao_pagamento>', 'Descrição da condição de pagamento'),
    ('<vencimentos>', 'Datas e valores das parcelas'),
    ('<peso_bruto>', 'Peso bruto total da nota'),
    ('<peso_liquido>', 'Peso líquido total da nota'),
    ('<quantidade_caixas>', 'Quantidade de caixas da nota'),
    ('<placa_veiculo>', 'Placa do veículo da carga'),
    ('<lacres>', 'Números dos lacres da carga'),
    ('<sif>', 'Número do Serviço de Inspeção Federal do estabelecimento'),
    ('<valor_icms_st>', 'Valor do ICMS substituição tributária'),
    ('<valor_fundeinfra>', 'Valor da contribuição Fundeinfra'),
    ('<inicio_trecho_consumidor_final>', 'Início do trecho impresso só para consumidor final'),
    ('<final_trecho_consumidor_final>', 'Fim do trecho impresso só para consumidor final');
