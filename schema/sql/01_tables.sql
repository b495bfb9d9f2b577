-- Tables of the yearly database of the accounting suite that the court export
-- reads and writes. The database is created with DEFAULT CHARACTER SET
-- WIN1252, dialect 3. Only the columns the export relies on are here, plus
-- the few that the views and the deduction procedure need.
-- No foreign keys: fixtures and the demo generator insert rows in any order.

-- =====================================================================
-- Municipality, schema version, entities and general settings
-- =====================================================================

-- The single row describing the municipality and the fiscal year.
CREATE TABLE CADCLI (
    MEXER        VARCHAR(4) NOT NULL,
    EMPRESA      INTEGER,
    CGC          VARCHAR(18),
    CLNT1        VARCHAR(100),
    CLNT2        VARCHAR(100),
    CLNT3        VARCHAR(100),
    CID          VARCHAR(60),
    ENDERE       VARCHAR(100),
    EST          CHAR(2),
    CIDADE_IBGE  VARCHAR(7),
    BLOQBANCO    CHAR(1),
    BLOQNOME     VARCHAR(60),
    BLOQMSG      VARCHAR(400),
    CONSTRAINT PK_CADCLI PRIMARY KEY (MEXER)
);

-- Number of the last structure script applied to the database.
CREATE TABLE VERSAO (
    NROSCRIPT    INTEGER NOT NULL,
    CONSTRAINT PK_VERSAO PRIMARY KEY (NROSCRIPT)
);

-- Client logo printed in report headers.
CREATE TABLE LOGO (
    LOGO         BLOB SUB_TYPE 0,
    MOSTRA       CHAR(1)
);

-- Suite-wide parameters, one row per module and parameter.
CREATE TABLE CONFIG_KLAV (
    MODULO       VARCHAR(30) NOT NULL,
    PARAMETRO    VARCHAR(60) NOT NULL,
    VALOR        VARCHAR(255),
    CONSTRAINT PK_CONFIG_KLAV PRIMARY KEY (MODULO, PARAMETRO)
);

-- Accounting entities kept in this database (prefecture, chamber, funds...).
-- TIPO: 1 prefecture, 2 chamber, other values other kinds of entity.
-- TIPO_TCE4: budget unit of the entity for the court (four digits).
CREATE TABLE TABEMPRESA (
    EMPRESA      INTEGER NOT NULL,
    NOME         VARCHAR(100),
    CGC          VARCHAR(18),
    TIPO         SMALLINT,
    INCORPORADO  CHAR(1),
    TRAVA        DATE,
    TRAVADIARIO  DATE,
    CODAUDESP    INTEGER,
    TIPO_TCE4    VARCHAR(4),
    CODMUNTCE    VARCHAR(10),
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- Groups of entities (consolidated generation) and their members.
CREATE TABLE TABEMPGRUPO (
    GRUPO        INTEGER NOT NULL,
    DESCRICAO    VARCHAR(60),
    CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE TABEMPREL (
    GRUPO        INTEGER NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA)
);

-- Municipalities with their IBGE code.
CREATE TABLE TABMUNICIPIO (
    CODIGO       INTEGER,
    UF           CHAR(2),
    NOMECIDADE   VARCHAR(60),
    COCEP        VARCHAR(10)
);

CREATE INDEX IX_TABMUNICIPIO_UF_NOME ON TABMUNICIPIO (UF, NOMECIDADE);

-- =====================================================================
-- Court export bookkeeping
-- =====================================================================

-- Court export settings (single row).
-- CTA_DISP R takes the bank account number from DESCON.CONTAC,
-- SIAPC F codes resources by source instead of link group and code,
-- GEN_TCERS_ARQCOMPL is the last remittance number of the journal files.
CREATE TABLE TCERS_PARAM (
    CTA_DISP            CHAR(1),
    SIAPC               CHAR(1),
    CAD_RELAC_FICHA     CHAR(1),
    RUBZEROS            VARCHAR(5),
    MUNICIPIO           VARCHAR(60),
    GEN_TCERS_ARQCOMPL  INTEGER,
    LICANO              VARCHAR(4)
);

-- People responsible for the data sent with the supplementary files,
-- each CODIF_ column is a code of DESFOR.
CREATE TABLE TCERS_CADASTRO (
    SEQUENCIA             INTEGER NOT NULL,
    EMPRESA               INTEGER,
    CODIF_RESPENTE        INTEGER NOT NULL,
    CODIF_RESPENTE_EPOCA  INTEGER NOT NULL,
    CODIF_EMPRESA_PREST   INTEGER NOT NULL,
    CODIF_RESPEMP_PREST   INTEGER NOT NULL,
    CODIF_RESPGERADADOS   INTEGER NOT NULL,
    CODIF_CONTABILISTA    INTEGER NOT NULL,
    CODIF_CONTRINT        INTEGER NOT NULL,
    OBS                   VARCHAR(1024),
    OBS30                 VARCHAR(30),
    CONSTRAINT PK_TCERS_CADASTRO PRIMARY KEY (SEQUENCIA)
);

-- Work table of the previous-year expense balance: one row per commitment
-- of last year, rebuilt from the files sent last December at every run.
CREATE TABLE TCERS_BRUB_ANT (
    EMPENHO      VARCHAR(13) NOT NULL,
    ORGAO        VARCHAR(3),
    UNIDADE      VARCHAR(2),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROGRAMA     VARCHAR(4),
    PROJATIV     VARCHAR(4),
    CATEC        VARCHAR(14),
    RECURSO      VARCHAR(4),
    EMPANTBIM1   NUMERIC(15,2) DEFAULT 0,
    EMPANTBIM2   NUMERIC(15,2) DEFAULT 0,
    EMPANTBIM3   NUMERIC(15,2) DEFAULT 0,
    EMPANTBIM4   NUMERIC(15,2) DEFAULT 0,
    EMPANTBIM5   NUMERIC(15,2) DEFAULT 0,
    EMPANTBIM6   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM1   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM2   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM3   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM4   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM5   NUMERIC(15,2) DEFAULT 0,
    LIQANTBIM6   NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM1  NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM2  NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM3  NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM4  NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM5  NUMERIC(15,2) DEFAULT 0,
    PAGOANTBIM6  NUMERIC(15,2) DEFAULT 0,
    CONSTRAINT PK_TCERS_BRUB_ANT PRIMARY KEY (EMPENHO)
);

-- =====================================================================
-- Budget classification
-- =====================================================================

-- Organs and budget units, PODER 90 and above are not budget powers.
-- CODTCE: kind of budget unit for the court, 01 to 12.
-- CODLO: power, organ and unit codes run together (PPOOUU).
CREATE TABLE TABORGAO (
    PODER        SMALLINT NOT NULL,
    ORGAO        VARCHAR(2) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

CREATE TABLE TABUNIDADE (
    PODER        SMALLINT NOT NULL,
    ORGAO        VARCHAR(2) NOT NULL,
    UNIDADE      VARCHAR(2) NOT NULL,
    CODLO        VARCHAR(10),
    NOME         VARCHAR(100),
    CODTCE       VARCHAR(2),
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE)
);

CREATE INDEX IX_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);

CREATE TABLE TABFUNCAO (
    FUNCAO       VARCHAR(2) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);

CREATE TABLE TABSUBFUNCAO (
    SUBFUNCAO    VARCHAR(3) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

CREATE TABLE TABPROGRAMA (
    PROGRAMA     VARCHAR(4) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
    PROJATIV     VARCHAR(5) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- Expense elements (economic classification). CATEC is the dotted code
-- C.G.MM.EE.DD, the parts are also kept one by one.
CREATE TABLE TABCATEC (
    CATEC        VARCHAR(20) NOT NULL,
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    DESDOBRO     VARCHAR(2),
    NOME         VARCHAR(200),
    TIPO_CAT     CHAR(1),
    VALIDO       CHAR(1),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- Resource links: group (three digits, the third one is the first digit of
-- the resource) and code (three digits).
CREATE TABLE VINCODIGO (
    VINGRUPO       VARCHAR(3) NOT NULL,
    VINCODIGO      VARCHAR(3) NOT NULL,
    VINCODIGONOME  VARCHAR(100),
    DETALHAMENTO   VARCHAR(200),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- Resource sources (four digits).
CREATE TABLE FONCODIGO (
    FONCODIGO      VARCHAR(4) NOT NULL,
    FONCODIGODESC  VARCHAR(200),
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

-- =====================================================================
-- Expense execution
-- =====================================================================

-- Budget allocations (fichas). EXTRA S marks extra-budgetary ones,
-- CREDITO: OR initial budget, ES special, EX extraordinary credit.
CREATE TABLE DESDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    PODER        SMALLINT,
    ORGAO        VARCHAR(2),
    UNIDADE      VARCHAR(2),
    CODLO        VARCHAR(10),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROGRAMA     VARCHAR(4),
    PROJATIV     VARCHAR(5),
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    FONCODIGO    VARCHAR(4),
    EXTRA        CHAR(1),
    BALCO        VARCHAR(20),
    CREDITO      CHAR(2),
    DOTAC        NUMERIC(15,2),
    ALTDO        NUMERIC(15,2),
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);

-- Commitment movements: one row per commitment, reinforcement (REFORCO S)
-- or annulment (negative VADEM). NEMPG is the commitment number.
-- The _ANT columns keep the classification of a commitment carried over
-- from an earlier year (CODLO PPOOUU, CFPRO FF.SSS.PPPP.AAAA,
-- CATEC C.G.MM.EE.DD), ANO_RESTO is that year.
CREATE TABLE DESPES (
    PKEMP          INTEGER NOT NULL,
    NEMPG          INTEGER,
    FICHA          INTEGER,
    CODIF          INTEGER,
    DATAE          DATE,
    VADEM          NUMERIC(15,2),
    REFORCO        CHAR(1),
    PRODU          VARCHAR(1000),
    CATEC          VARCHAR(20),
    DESDOBRO       VARCHAR(2),
    SUBDESDOBRO    VARCHAR(10),
    VINGRUPO       VARCHAR(3),
    VINCODIGO      VARCHAR(3),
    FRC            VARCHAR(4),
    CODLO_ANT      VARCHAR(10),
    CFPRO_ANT      VARCHAR(20),
    CATEC_ANT      VARCHAR(20),
    ANO_RESTO      VARCHAR(4),
    CPECULIAR      VARCHAR(3),
    NUMLIC         INTEGER,
    PROCLIC        VARCHAR(20),
    BALCO_CREDITO  VARCHAR(20),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_DESPES_CODIF ON DESPES (CODIF);
CREATE INDEX IX_DESPES_CATEC ON DESPES (CATEC);
CREATE INDEX IX_DESPES_NUMLIC ON DESPES (NUMLIC);

-- Liquidations: one row per liquidation NUMSUB of a commitment movement,
-- NUMLIQ is the liquidation number shown to the user.
CREATE TABLE DESSUB (
    PKEMP        INTEGER NOT NULL,
    NUMSUB       INTEGER NOT NULL,
    NUMLIQ       INTEGER,
    DATAE        DATE,
    VADEM        NUMERIC(15,2),
    PRODU        VARCHAR(1000),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE INDEX IX_DESSUB_DATAE ON DESSUB (DATAE);

-- Reversals of liquidations, VALOR is the amount reversed (positive).
CREATE TABLE DESSUB_ANULACAO (
    PKEMP        INTEGER NOT NULL,
    NUMSUB       INTEGER NOT NULL,
    DATAE        DATE,
    VALOR        NUMERIC(15,2),
    PRODU        VARCHAR(1000)
);

CREATE INDEX IX_DESSUB_ANULACAO_LIQ ON DESSUB_ANULACAO (PKEMP, NUMSUB);
CREATE INDEX IX_DESSUB_ANULACAO_DATAE ON DESSUB_ANULACAO (DATAE);

-- Invoices attached to a liquidation.
CREATE TABLE NOTA (
    PKEMP        INTEGER NOT NULL,
    NUMSUB       INTEGER NOT NULL,
    NOTA         VARCHAR(20),
    SERIE        VARCHAR(5)
);

CREATE INDEX IX_NOTA_LIQ ON NOTA (PKEMP, NUMSUB);

-- Payments split by the bank account paid from (negative VALOR: reversal).
CREATE TABLE RATEIO_PAGAMENTO (
    PKEMP        INTEGER NOT NULL,
    NEMPG        INTEGER,
    NUMSUB       INTEGER,
    ORDPGSEQ     INTEGER,
    CONTA        VARCHAR(20),
    DTLAN        DATE,
    VALOR        NUMERIC(15,2)
);

CREATE INDEX IX_RATEIO_PAGAMENTO_LIQ ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IX_RATEIO_PAGAMENTO_CONTA ON RATEIO_PAGAMENTO (CONTA);

-- Bank accounts. CONTA is the account number (may end in a check digit X),
-- CONTAC an alternative form of it, BALCO the ledger account of the suite,
-- BALCO_TCE the account in the court chart.
CREATE TABLE DESCON (
    CONTA        VARCHAR(20) NOT NULL,
    CONTAC       VARCHAR(20),
    EMPRESA      INTEGER,
    BANCO        VARCHAR(5),
    AGENCIA      VARCHAR(10),
    BALCO        VARCHAR(20),
    BALCO_TCE    VARCHAR(20),
    ORGAO_TCE    VARCHAR(2),
    UNIDADE_TCE  VARCHAR(2),
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);

-- Detailing of a bank account by court account and resource.
CREATE TABLE DESCON_DETALHE (
    CONTA        VARCHAR(20) NOT NULL,
    BALCO_TCE    VARCHAR(20),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    FONCODIGO    VARCHAR(4)
);

CREATE INDEX IX_DESCON_DETALHE_CONTA ON DESCON_DETALHE (CONTA);

-- Creditors, suppliers and persons. CODTIP 01 company, 02 individual,
-- INSMF the punctuated CNPJ/CPF, AUDESP_NUMERO the document number sent
-- to the court, CEPCI the city name.
CREATE TABLE DESFOR (
    CODIF          INTEGER NOT NULL,
    NOME           VARCHAR(100),
    NOMEFOR        VARCHAR(100),
    CODTIP         CHAR(2),
    ESTRANGEIRO    CHAR(1),
    INSMF          VARCHAR(18),
    AUDESP_NUMERO  VARCHAR(20),
    INEST          VARCHAR(30),
    INSCIM         VARCHAR(30),
    ENDER          VARCHAR(100),
    COMPL          VARCHAR(200),
    BAIRRO         VARCHAR(60),
    CEPCI          VARCHAR(60),
    UF             CHAR(2),
    CEP            VARCHAR(10),
    TELEF          VARCHAR(20),
    FAX            VARCHAR(20),
    EMAIL          VARCHAR(100),
    SITE           VARCHAR(100),
    CARGO          VARCHAR(60),
    CRCINSC        VARCHAR(20),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);
CREATE INDEX IX_DESFOR_AUDESP_NUMERO ON DESFOR (AUDESP_NUMERO);

-- Budget alterations of allocations. IE: 1 supplementary, 2 special,
-- 3 extraordinary, 4 other credit kinds, 9 reallocation, TIPOANULA the
-- kind of annulment that funds a supplementary credit.
CREATE TABLE DESALD (
    FICHA        INTEGER NOT NULL,
    DECRETO      VARCHAR(20),
    DTLAN        DATE,
    IE           SMALLINT,
    TIPOANULA    CHAR(1),
    VALOR        NUMERIC(15,2)
);

CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IX_DESALD_DECRETO ON DESALD (DECRETO);
CREATE INDEX IX_DESALD_DTLAN ON DESALD (DTLAN);

-- Decrees and the laws that authorise them.
CREATE TABLE CADDECRETO (
    DECRETO      VARCHAR(20) NOT NULL,
    DTLAN        DATE,
    LEI          VARCHAR(20),
    DTLEI        DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- =====================================================================
-- Revenue
-- =====================================================================

-- Revenue chart. CODRE is the dotted code (NNNN.NN.NN.NN.NN.NN.NN, level
-- 11 may run longer), TIPO A analytic, S synthetic. Codes that begin
-- with 9 are deduction accounts: 9 followed by the deducted code.
CREATE TABLE RECTAB (
    CODRE        VARCHAR(25) NOT NULL,
    NOMRE        VARCHAR(60),
    NIVEL        SMALLINT,
    TIPO         CHAR(1),
    VALIDO       CHAR(1),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Revenue allocations (fichas) of the entities, TIPO_TCE is the
-- budget unit for the court (organ and unit, four digits).
CREATE TABLE RECDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    CODRE        VARCHAR(25),
    TIPO_TCE     VARCHAR(4),
    FONCODIGO    VARCHAR(4),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);
CREATE INDEX IX_RECDIS_EMPRESA ON RECDIS (EMPRESA);

-- Realized revenue postings.
CREATE TABLE RECEIT (
    FICHA        INTEGER NOT NULL,
    DTREC        DATE,
    VAREC        NUMERIC(15,2)
);

CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IX_RECEIT_DTREC ON RECEIT (DTREC);

-- Monthly revenue forecast per code.
CREATE TABLE PREREC (
    CODRE        VARCHAR(25) NOT NULL,
    VJANEIRO     NUMERIC(15,2),
    VFEVEREIRO   NUMERIC(15,2),
    VMARCO       NUMERIC(15,2),
    VABRIL       NUMERIC(15,2),
    VMAIO        NUMERIC(15,2),
    VJUNHO       NUMERIC(15,2),
    VJULHO       NUMERIC(15,2),
    VAGOSTO      NUMERIC(15,2),
    VSETEMBRO    NUMERIC(15,2),
    VOUTUBRO     NUMERIC(15,2),
    VNOVEMBRO    NUMERIC(15,2),
    VDEZEMBRO    NUMERIC(15,2),
    CONSTRAINT PK_PREREC PRIMARY KEY (CODRE)
);

-- Alterations of the revenue forecast of a ficha.
CREATE TABLE RECALP (
    FICHA        INTEGER NOT NULL,
    DTLAN        DATE,
    VALOR        NUMERIC(15,2)
);

CREATE INDEX IX_RECALP_FICHA ON RECALP (FICHA);

-- Initial budgeted revenue per code and entity.
CREATE TABLE RECORC (
    CODRE        VARCHAR(25) NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    TOTOR        NUMERIC(15,2),
    CONSTRAINT PK_RECORC PRIMARY KEY (CODRE, EMPRESA)
);

-- Revenue codes that carry deductions and their court deduction code
-- (by default 9 followed by the code, its leading digits classify it).
CREATE TABLE RECORC_DEDUCOES (
    CODRE        VARCHAR(25) NOT NULL,
    COD_TCE      VARCHAR(26),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (CODRE)
);

-- =====================================================================
-- Court chart of accounts, monthly balances and journal
-- =====================================================================

-- TIPO A for accounts that take entries, D_C the nature of the account.
CREATE TABLE CONPLA_TCE (
    BALCO        VARCHAR(20) NOT NULL,
    TITCO        VARCHAR(250),
    TIPO         CHAR(1),
    GRUPO        CHAR(1),
    D_C          CHAR(1),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Monthly balances per entity (UG), account, month and financial/permanent
-- indicator ISF (F, P or null). Months 13 and 14 hold the closing.
CREATE TABLE CONPLA_TCE_MES (
    UG             INTEGER NOT NULL,
    BALCO          VARCHAR(20) NOT NULL,
    MES            SMALLINT NOT NULL,
    ISF            CHAR(1),
    FONCODIGO      VARCHAR(4),
    SALDO_INICIAL  NUMERIC(15,2),
    DEBIT          NUMERIC(15,2),
    CREDI          NUMERIC(15,2),
    SALDO_FINAL    NUMERIC(15,2)
);

CREATE INDEX IX_CONPLA_TCE_MES_BALCO ON CONPLA_TCE_MES (BALCO, UG, MES);
CREATE INDEX IX_CONPLA_TCE_MES_UG ON CONPLA_TCE_MES (UG, MES);

-- Journal lines in the court chart. IE: entry kind (1 opening entries),
-- SEQUENCIA the entry number of the suite, SEQ_SAGRES the court sequence
-- number given by the accounting sequence window, DISCRI the history.
CREATE TABLE CONDIA_TCE (
    UG           INTEGER NOT NULL,
    SEQUENCIA    INTEGER,
    BALCO        VARCHAR(20),
    DATAE        DATE,
    IE           SMALLINT,
    EVENTO       VARCHAR(20),
    CHAVE        VARCHAR(40),
    NDOC         VARCHAR(20),
    ANO_DOC      SMALLINT,
    DEBIT        NUMERIC(15,2),
    CREDI        NUMERIC(15,2),
    FONCODIGO    VARCHAR(4),
    ISF          CHAR(1),
    SEQ_SAGRES   INTEGER,
    DISCRI       VARCHAR(180)
);

CREATE INDEX IX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
-- Account and entity: the trial balances by group sum each entity's lines
-- of one resource-control account; with the account alone Firebird joins
-- the entity's whole journal (UG, DATAE) to it for every sum.
CREATE INDEX IX_CONDIA_TCE_BALCO_UG ON CONDIA_TCE (BALCO, UG);
CREATE INDEX IX_CONDIA_TCE_SEQ_SAGRES ON CONDIA_TCE (SEQ_SAGRES);

-- Accounts treated as extra-budgetary.
CREATE TABLE EXTRA (
    BALCO        VARCHAR(20) NOT NULL,
    CONSTRAINT PK_EXTRA PRIMARY KEY (BALCO)
);

-- =====================================================================
-- Procurement
-- =====================================================================

-- Procurements. NUMLIC internal key, NUMPRO number and ANO year of the
-- modality, PROCLIC process nnnnnn/yy, ESPECIETCE the modality
-- number for the court, COMP situation 0 to 7, DISCR7 judgment text.
CREATE TABLE CADLIC (
    NUMLIC                INTEGER NOT NULL,
    EMPRESA               INTEGER,
    NUMPRO                INTEGER,
    ANO                   SMALLINT,
    PROCLIC               VARCHAR(20),
    PROCESSO              VARCHAR(20),
    PROCESSO_ANO          VARCHAR(4),
    LICIT                 VARCHAR(60),
    MODLIC                VARCHAR(4),
    ESPECIETCE            SMALLINT,
    DISCR                 BLOB SUB_TYPE TEXT,
    DISCR7                VARCHAR(100),
    OBRA                  CHAR(1),
    COMP                  CHAR(1),
    VALOR                 NUMERIC(15,2),
    VALOR1                NUMERIC(15,2),
    DATAE                 DATE,
    HORABE                VARCHAR(5),
    DTREAL                DATE,
    HORREAL               VARCHAR(5),
    DTENC                 DATE,
    HORENC                VARCHAR(5),
    DTHOM                 DATE,
    DTADJ                 DATE,
    DTENV                 DATE,
    ARTIGO_INCISO         VARCHAR(100),
    CONTROLE_ATA_RP       CHAR(1),
    REGISTROPRECO         CHAR(1),
    CHAMADAPUB            CHAR(1),
    CARONA                CHAR(1),
    NOME_ORGAO_CARONA_RP  VARCHAR(100),
    DTAUTORIZA_CARONA_RP  DATE,
    LIBERACOMPRA          CHAR(1),
    ENVIOTCE              CHAR(1),
    DTENVIO_TCE           DATE,
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE INDEX IX_CADLIC_EMPRESA ON CADLIC (EMPRESA);
CREATE INDEX IX_CADLIC_DATAE ON CADLIC (DATAE);

-- Court-side record of a procurement: NLICITACAO is the number events and
-- contracts refer to, ENVIOU_TCE S sent, X released to be sent again.
CREATE TABLE CADLICITACAO (
    NLICITACAO   INTEGER NOT NULL,
    NUMLIC       INTEGER,
    EMPRESA      INTEGER,
    PROCLIC      VARCHAR(20),
    ESPECIETCE   SMALLINT,
    CADLIC       CHAR(1),
    ENVIOU_TCE   CHAR(1),
    DTENVIO_TCE  DATE,
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

CREATE INDEX IX_CADLICITACAO_NUMLIC ON CADLICITACAO (NUMLIC);

-- Bidding sessions of a procurement.
CREATE TABLE CADLIC_SESSAO (
    NUMLIC       INTEGER NOT NULL,
    SESSAO       INTEGER NOT NULL,
    CONSTRAINT PK_CADLIC_SESSAO PRIMARY KEY (NUMLIC, SESSAO)
);

-- Items of a procurement, LOTELIC the lot, FICHA the allocation.
CREATE TABLE CADPROLIC (
    NUMLIC       INTEGER NOT NULL,
    ITEM         INTEGER NOT NULL,
    LOTELIC      VARCHAR(10),
    CADPRO       VARCHAR(20),
    FICHA        INTEGER,
    ELEMENTO     VARCHAR(10),
    QUAN1        NUMERIC(18,4),
    VAMED1       NUMERIC(18,4),
    VATOMED1     NUMERIC(15,2),
    CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

CREATE INDEX IX_CADPROLIC_CADPRO ON CADPROLIC (CADPRO);

-- Link of a procurement item to the quotation and request items.
CREATE TABLE CADPROLIC_DETALHE (
    NUMLIC          INTEGER NOT NULL,
    ITEM_CADPROLIC  INTEGER NOT NULL,
    NUMORC          INTEGER,
    ITEM            INTEGER,
    CADPRO          VARCHAR(20),
    ID_CADORC       INTEGER,
    ITEMORC         INTEGER
);

CREATE INDEX IX_CADPROLIC_DETALHE_ITEM ON CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC);
CREATE INDEX IX_CADPROLIC_DETALHE_ORC ON CADPROLIC_DETALHE (ID_CADORC);

-- Requested products of a quotation.
CREATE TABLE CADPRO (
    NUMLIC       INTEGER NOT NULL,
    NUMORC       INTEGER,
    ITEMORCPED   INTEGER,
    CADPRO       VARCHAR(20)
);

CREATE INDEX IX_CADPRO_ITEM ON CADPRO (NUMLIC, NUMORC, ITEMORCPED);

-- Judgment status per session: for the whole procurement (ITEM and
-- LOTELIC empty), per lot or per item. ITEMP the proposal item,
-- ACEITO D deserted, F failed, ADJUDICADO S/N.
CREATE TABLE CADPRO_STATUS (
    NUMLIC       INTEGER NOT NULL,
    SESSAO       INTEGER NOT NULL,
    ITEM         INTEGER,
    LOTELIC      VARCHAR(10),
    ITEMP        INTEGER,
    ACEITO       CHAR(1),
    ADJUDICADO   CHAR(1)
);

CREATE INDEX IX_CADPRO_STATUS_SESSAO ON CADPRO_STATUS (NUMLIC, SESSAO);

-- Final result per supplier and proposal item (SUBEM 1: winner).
CREATE TABLE CADPRO_FINAL (
    NUMLIC       INTEGER NOT NULL,
    ULT_SESSAO   INTEGER NOT NULL,
    CODIF        INTEGER NOT NULL,
    ITEMP        INTEGER NOT NULL,
    SUBEM        SMALLINT,
    VAUNF        NUMERIC(18,4),
    VATOF        NUMERIC(15,2),
    CONSTRAINT PK_CADPRO_FINAL PRIMARY KEY (NUMLIC, ULT_SESSAO, CODIF, ITEMP)
);

-- Proposals per session, supplier and proposal item.
CREATE TABLE CADPRO_PROPOSTA (
    NUMLIC       INTEGER NOT NULL,
    SESSAO       INTEGER NOT NULL,
    CODIF        INTEGER NOT NULL,
    ITEMP        INTEGER NOT NULL,
    SUBEM        SMALLINT,
    VAUN1        NUMERIC(18,4),
    VATO1        NUMERIC(15,2),
    CONSTRAINT PK_CADPRO_PROPOSTA PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP)
);

-- Products (TIPOPRO S for services).
CREATE TABLE CADEST (
    CADPRO       VARCHAR(20) NOT NULL,
    DISC1        VARCHAR(1024),
    UNID1        VARCHAR(5),
    TIPOPRO      CHAR(1),
    CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- Units of measure and their code for the court.
CREATE TABLE CADUNIMEDIDA (
    SIGLA        VARCHAR(5) NOT NULL,
    DESCRICAO    VARCHAR(30) NOT NULL,
    SIGLA_TCE    VARCHAR(10),
    CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

-- Lots of a procurement.
CREATE TABLE CADLOTELIC (
    NUMLIC       INTEGER NOT NULL,
    LOTELIC      VARCHAR(10) NOT NULL,
    DESCR        VARCHAR(500),
    CONSTRAINT PK_CADLOTELIC PRIMARY KEY (NUMLIC, LOTELIC)
);

-- Price quotations of a procurement, their suppliers and their prices
-- per item (GANHOU: code of the supplier that won the item).
CREATE TABLE CADORC (
    ID_CADORC    INTEGER NOT NULL,
    NUMLIC       INTEGER,
    CONSTRAINT PK_CADORC PRIMARY KEY (ID_CADORC)
);

CREATE INDEX IX_CADORC_NUMLIC ON CADORC (NUMLIC);

CREATE TABLE FCADORC (
    ID_CADORC    INTEGER NOT NULL,
    CODIF        INTEGER NOT NULL,
    CONSTRAINT PK_FCADORC PRIMARY KEY (ID_CADORC, CODIF)
);

CREATE TABLE VCADORC (
    ID_CADORC    INTEGER NOT NULL,
    ITEM         INTEGER NOT NULL,
    CODIF        INTEGER NOT NULL,
    VLRUNI       NUMERIC(18,4),
    GANHOU       INTEGER,
    CONSTRAINT PK_VCADORC PRIMARY KEY (ID_CADORC, ITEM, CODIF)
);

-- Bidders of a procurement, and per session (STATUS A active).
CREATE TABLE PROLIC (
    NUMLIC       INTEGER NOT NULL,
    CODIF        INTEGER NOT NULL,
    CONSTRAINT PK_PROLIC PRIMARY KEY (NUMLIC, CODIF)
);

CREATE TABLE PROLICS (
    NUMLIC           INTEGER NOT NULL,
    SESSAO           INTEGER NOT NULL,
    CODIF            INTEGER NOT NULL,
    STATUS           CHAR(1),
    IDENTIFIC        VARCHAR(60),
    TIPO_EMPRESA     VARCHAR(5),
    USA_PREFERENCIA  CHAR(1),
    CONSTRAINT PK_PROLICS PRIMARY KEY (NUMLIC, SESSAO, CODIF)
);

-- Price-registration terms (ULTIMA S marks the latest).
CREATE TABLE REGPRECO (
    NUMLIC       INTEGER NOT NULL,
    DTPRAZO      DATE,
    ULTIMA       CHAR(1)
);

CREATE INDEX IX_REGPRECO_NUMLIC ON REGPRECO (NUMLIC);

-- Procurement committees, their members and the procurements they judge.
-- PORTARIA is the appointment act, number/yyyy.
CREATE TABLE COMISSAO (
    CODCOMISS     INTEGER NOT NULL,
    DATA          DATE,
    TIPO          CHAR(1),
    PORTARIA      VARCHAR(20),
    DT_INI_PI     DATE,
    DT_FIM_PI     DATE,
    ARQDIGITAL    BLOB SUB_TYPE 0,
    TPARQDIGITAL  VARCHAR(10),
    CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

CREATE TABLE MEMBROS (
    CODCOMISS       INTEGER NOT NULL,
    CPF             VARCHAR(18) NOT NULL,
    CARGO           VARCHAR(60),
    CARGOTP         VARCHAR(30),
    CARGO_ENTIDADE  VARCHAR(60),
    CONSTRAINT PK_MEMBROS PRIMARY KEY (CODCOMISS, CPF)
);

CREATE INDEX IX_MEMBROS_CPF ON MEMBROS (CPF);

CREATE TABLE LICITCOMISS (
    NUMLIC       INTEGER NOT NULL,
    CODCOMISS    INTEGER NOT NULL,
    CONSTRAINT PK_LICITCOMISS PRIMARY KEY (NUMLIC, CODCOMISS)
);

-- Appeals lodged in a procurement session.
CREATE TABLE RECURSO_INTERPOSICAO_LIC (
    NUMLIC       INTEGER NOT NULL,
    SESSAO       INTEGER NOT NULL,
    COD_RECURSO  INTEGER NOT NULL,
    CODIF        INTEGER,
    RESULTADO    VARCHAR(30),
    DT_RECURSO   DATE,
    CONSTRAINT PK_RECURSO_INTERPOSICAO_LIC PRIMARY KEY (NUMLIC, SESSAO, COD_RECURSO)
);

-- Events recorded for the court: TIPO L procurement (NUMLIC is the
-- court-side number CADLICITACAO.NLICITACAO) or C contract (CONTRATO,
-- and TERMO/DTLAN of an amendment or apostille). TIPO_FASE, TIPO_EVENTO
-- and TIPO_DOCUMENTO start with a three-letter code. The sent marking and
-- the closing-event filters compare the whole TIPO_EVENTO with a code, so
-- rows meant to match them hold the bare code (ENC, CON ...).
CREATE TABLE TCERS_EVENTO (
    CODEVENTO       INTEGER NOT NULL,
    TIPO            CHAR(1),
    NUMLIC          INTEGER,
    CONTRATO        VARCHAR(20),
    TIPO_FASE       VARCHAR(100),
    TIPO_EVENTO     VARCHAR(100),
    TIPO_DOCUMENTO  VARCHAR(100),
    DT_EVENTO       DATE,
    SQ_EVENTO       INTEGER,
    TERMO           VARCHAR(20),
    DTLAN           DATE,
    CONSTRAINT PK_TCERS_EVENTO PRIMARY KEY (CODEVENTO)
);

CREATE INDEX IX_TCERS_EVENTO_NUMLIC ON TCERS_EVENTO (NUMLIC);
CREATE INDEX IX_TCERS_EVENTO_CONTRATO ON TCERS_EVENTO (CONTRATO);

-- Documents attached to an event (the file in ARQDIGITAL, its type in
-- TPARQDIGITAL).
CREATE TABLE TCERS_DOCUMENTO (
    CODEVENTO     INTEGER NOT NULL,
    TITULO        VARCHAR(200),
    VEICPUB       VARCHAR(60),
    CODIF         INTEGER,
    NUMLIC        INTEGER,
    SESSAO        INTEGER,
    COD_RECURSO   INTEGER,
    ARQDIGITAL    BLOB SUB_TYPE 0,
    TPARQDIGITAL  VARCHAR(10)
);

CREATE INDEX IX_TCERS_DOCUMENTO_CODEVENTO ON TCERS_DOCUMENTO (CODEVENTO);

-- =====================================================================
-- Contracts
-- =====================================================================

-- Contracts. CODIGO nnnn/yy, NUMLIC the court-side procurement number
-- (CADLICITACAO.NLICITACAO), TIPO_CONTRATO P generates expense, R not.
CREATE TABLE CONTRATOS (
    CODIGO           VARCHAR(20) NOT NULL,
    ANO              SMALLINT,
    EMPRESA          INTEGER,
    CODIF            INTEGER,
    NUMLIC           INTEGER,
    PROCLIC          VARCHAR(20),
    VALCON           NUMERIC(15,2),
    VIGENI           DATE,
    VIGENF           DATE,
    DTASSI           DATE,
    OBJETO           VARCHAR(500),
    OBJETO_COMPLETO  BLOB SUB_TYPE TEXT,
    GARANT           VARCHAR(100),
    TIPO_CONTRATO    CHAR(1),
    RESPON_DOC       VARCHAR(20),
    EMPENHADO        NUMERIC(15,2),
    EMPENHADOANT     NUMERIC(15,2),
    LIQUIDADO        NUMERIC(15,2),
    LIQUIDADOANT     NUMERIC(15,2),
    ADITADO          NUMERIC(15,2),
    SALDOEMPENHAR    NUMERIC(15,2),
    SALDOLIQUIDAR    NUMERIC(15,2),
    ENVIOU_TCE       CHAR(1),
    DTENVIO_TCE      DATE,
    CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_CONTRATOS_NUMLIC ON CONTRATOS (NUMLIC);
CREATE INDEX IX_CONTRATOS_CODIF ON CONTRATOS (CODIF);
CREATE INDEX IX_CONTRATOS_RESPON_DOC ON CONTRATOS (RESPON_DOC);

-- Allocations of a contract.
CREATE TABLE CONTRATOS_DOTACAO (
    CONTRATO     VARCHAR(20) NOT NULL,
    FICHA        INTEGER NOT NULL,
    CONSTRAINT PK_CONTRATOS_DOTACAO PRIMARY KEY (CONTRATO, FICHA)
);

-- Amendment terms (TIPOHIST: the kind of amendment as text - value added,
-- value reduced, rebalancing, extension..., VALOR signed).
CREATE TABLE CONTRATOSADITAMENTO (
    CONTRATO          VARCHAR(20) NOT NULL,
    TERMO             VARCHAR(20) NOT NULL,
    DTLAN             DATE,
    DATAABERTURA      DATE,
    DATAENCERRAMENTO  DATE,
    TIPOHIST          VARCHAR(60),
    VALOR             NUMERIC(15,2),
    CONSTRAINT PK_CONTRATOSADITAMENTO PRIMARY KEY (CONTRATO, TERMO)
);

-- Apostilles (VALOR signed).
CREATE TABLE CONTRATOSAPOSTILAMENTO (
    CONTRATO          VARCHAR(20) NOT NULL,
    TERMO             VARCHAR(20) NOT NULL,
    DTLAN             DATE,
    DATAENCERRAMENTO  DATE,
    DESCRICAO         VARCHAR(500),
    VALOR             NUMERIC(15,2),
    CONSTRAINT PK_CONTRATOSAPOSTILAMENTO PRIMARY KEY (CONTRATO, TERMO)
);

-- Procurement items taken into a contract (a contract may repeat a row).
CREATE TABLE CONTRATOSITEMLICIT (
    CONTRATO     VARCHAR(20) NOT NULL,
    ITEM         INTEGER,
    LOTELIC      VARCHAR(10),
    QTD          NUMERIC(18,4),
    VLUNIT       NUMERIC(18,4),
    VLTOTAL      NUMERIC(15,2)
);

CREATE INDEX IX_CONTRATOSITEMLICIT_CONTRATO ON CONTRATOSITEMLICIT (CONTRATO);
