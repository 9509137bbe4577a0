-- Schema KELTO_COOP: the cooperative's rural properties (producer data on duplicatas).

CREATE TABLE KELTO_COOP__PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL NUMBER(10)   NOT NULL PRIMARY KEY,
    NOME                 VARCHAR2(60),
    INSCRICAO_PRODUTOR   VARCHAR2(20),
    ENDERECO             VARCHAR2(60),
    CIDADE               VARCHAR2(40),
    CEP                  VARCHAR2(9),
    UF                   VARCHAR2(2)
);
