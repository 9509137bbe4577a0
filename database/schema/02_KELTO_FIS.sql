-- Schema KELTO_FIS: the companies and the accounting-posting inconsistencies.

CREATE TABLE KELTO_FIS__EMPRESA (
    CODIGO_EMPRESA     NUMBER(6)    NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL       VARCHAR2(80) NOT NULL,
    NOME_FANTASIA      VARCHAR2(60),
    LOGOTIPO           BLOB,                      -- a stored bitmap
    CGC                VARCHAR2(18),              -- CNPJ or CPF with punctuation
    INSCRICAO_ESTADUAL VARCHAR2(20),
    TIPO_PESSOA        VARCHAR2(1)  DEFAULT 'J' NOT NULL CHECK (TIPO_PESSOA IN ('F', 'J')),
    ENDERECO           VARCHAR2(60),
    NUMERO             VARCHAR2(10),
    BAIRRO             VARCHAR2(40),
    CIDADE             VARCHAR2(40),
    UF                 VARCHAR2(2),
    CEP                VARCHAR2(9)                -- "12345-678"
);

-- Written by GRAVA_INCONSISTENCIA, shown by the inconsistency list, emptied after it.
CREATE TABLE KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(6),
    DATA           DATE,
    CHAVE          VARCHAR2(40),
    ESPECIE        VARCHAR2(20),
    DOCUMENTO      VARCHAR2(30),
    DESCRICAO_ERRO VARCHAR2(4000)
);
CREATE INDEX KELTO_FIS__IX_INCONSISTENCIA_DATA ON KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (DATA, ESPECIE);

-- What the online posting found wrong, per document, before it failed with "CTB_ONLINE".
-- GRAVA_INCONSISTENCIA copies the rows of the current company from here.
CREATE TABLE KELTO_FIS__INCONSISTENCIA_ORIGEM (
    CODIGO_EMPRESA NUMBER(6)    NOT NULL REFERENCES KELTO_FIS__EMPRESA (CODIGO_EMPRESA),
    DATA           DATE         NOT NULL,
    CHAVE          VARCHAR2(40) NOT NULL,
    ESPECIE        VARCHAR2(20) NOT NULL,
    DOCUMENTO      VARCHAR2(30),
    DESCRICAO_ERRO VARCHAR2(4000) NOT NULL
);
CREATE INDEX KELTO_FIS__IX_INCONSISTENCIA_ORIGEM ON KELTO_FIS__INCONSISTENCIA_ORIGEM (ESPECIE, CHAVE);
