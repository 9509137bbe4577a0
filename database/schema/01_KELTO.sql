-- Schema KELTO: the ERP's session hand-over, its configuration and the key lists the host fills.
-- Oracle names SCHEMA.OBJECT live here as SCHEMA__OBJECT. DATE columns hold day counts since
-- 30/12/1899 (fraction = time of day).

-- The host writes one row per connection parameter before it hands its connection over.
CREATE TABLE KELTO__KELTO_SESSION (
    NAME    VARCHAR2(100)  NOT NULL,
    C_VALUE VARCHAR2(2000),
    N_VALUE NUMBER
);
CREATE INDEX KELTO__IX_KELTO_SESSION_NAME ON KELTO__KELTO_SESSION (NAME);

-- Exactly one row: the module reads it with "SELECT column FROM KELTO.CONFIG_KELTO" and joins it
-- without a condition, so a second row would double every joined row.
CREATE TABLE KELTO__CONFIG_KELTO (
    VALIDAR_CNPJ_CPF         NUMBER(1)   DEFAULT 0 NOT NULL CHECK (VALIDAR_CNPJ_CPF IN (0, 1)),
    CODIGO_COOPERATIVA       NUMBER(6)   DEFAULT 0 NOT NULL,
    OBRIGATORIO_BANCO_PAGAR  NUMBER(1)   DEFAULT 0 NOT NULL CHECK (OBRIGATORIO_BANCO_PAGAR IN (0, 1)),
    IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1)
);
CREATE TRIGGER KELTO__TG_CONFIG_KELTO_UMA_LINHA
BEFORE INSERT ON KELTO__CONFIG_KELTO
WHEN (SELECT COUNT(*) FROM KELTO__CONFIG_KELTO) > 0
BEGIN
    SELECT RAISE(ABORT, 'KELTO.CONFIG_KELTO aceita uma única linha');
END;

-- Key lists: CHAVE 0 = invoice keys, CHAVE 2 = receivable-title keys.
CREATE TABLE KELTO__CLAUSULA_IN (
    CHAVE  NUMBER(4)  NOT NULL,
    NUMERO NUMBER(15) NOT NULL
);
CREATE INDEX KELTO__IX_CLAUSULA_IN ON KELTO__CLAUSULA_IN (CHAVE, NUMERO);
