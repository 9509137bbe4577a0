-- Schema KELTO_GER: budget commitments, the description of a cheque that pays no title.

CREATE TABLE KELTO_GER__EMPENHO (
    SEQUENCIAL_EMPENHO NUMBER(10)    NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA     NUMBER(6)     NOT NULL REFERENCES KELTO_FIS__EMPRESA (CODIGO_EMPRESA),
    DESCRICAO          VARCHAR2(100) NOT NULL,
    DATA               DATE,
    VALOR              NUMBER(15,2)
);
