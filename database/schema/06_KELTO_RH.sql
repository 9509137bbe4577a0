-- Schema KELTO_RH: payment codes of the social-security (GPS) payments.

CREATE TABLE KELTO_RH__PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10)   NOT NULL PRIMARY KEY,
    CODIGO                      NUMBER(6)    NOT NULL,   -- GPS payment code, e.g. 2100
    DESCRICAO                   VARCHAR2(80)
);
