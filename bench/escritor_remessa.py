#!/usr/bin/env python3
"""The plain-Python peer of bench_remessa: writes the same CNAB 240 file as the send, from items
held in memory (no database, no validation): file header, a batch header, segments A and B of
each item and a batch trailer per launch form, the file trailer, in Windows-1252 with CR LF
through the file's buffer. The items are made as bench_remessa inserts them; the account's
values come from the JSON file bench_remessa writes. Prints the median seconds of the runs asked
for and the SHA-256 of the file written.

usage: escritor_remessa.py CONTEXTO.json ARQUIVO RUNS"""
import hashlib
import json
import statistics
import sys
import time
import unicodedata


def num(valor, largura):
    return str(valor).rjust(largura, "0")


def alfa(valor, largura):
    return str(valor).ljust(largura)


def brancos(largura):
    return " " * largura


def digitos(texto):
    return "".join(c for c in texto if c.isdigit())


def sem_acentos(texto):
    return "".join(c for c in unicodedata.normalize("NFD", texto) if not unicodedata.combining(c))


def maiusculas(texto):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in texto)


def nome(texto, largura):
    return alfa(sem_acentos(maiusculas(texto[:largura])), largura)


def data(ano_mes_dia):
    ano, mes, dia = ano_mes_dia.split("-")
    return dia + mes + ano


def cep(texto):
    d = digitos(texto).lstrip("0")
    return d.rjust(8, "0")


def itens(n):
    """The payment's items as bench_remessa inserts them: item i pays title i by modality i."""
    formas = ("01", "03", "05", "41", "43")
    for i in range(1, n + 1):
        yield {
            "seu_numero": "D" + str(5000000 + i),
            "modalidade": formas[i % 5],
            "finalidade": "20",
            "tipo_conta": "CC",
            "compensacao": "000",
            "banco": "756",
            "agencia": "3069",
            "digito_agencia": "8",
            "conta": str(10000 + i),
            "digito_conta": str(i % 10),
            "favorecido": "FORNECEDOR DE TESTE " + str(i),
            "cpf_cnpj": "321.654.987-91",
            "tipo_pessoa": "F",
            "valor": (100 + i % 900) * 100 + 25,
        }


def conta_empresa(c):
    return (num(int(c["TIPO_INSCRICAO_EMPRESA"].strip()), 1) + num(digitos(c["CNPJ_EMPRESA"])[:14], 14))


def agencia_conta_nome(c):
    return (num(c["CODIGO_AGENCIA"][:5], 5) + alfa(c["DIGITO_AGENCIA"][:1], 1) + num(c["NUMERO_CONTA"][:12], 12)
            + alfa(maiusculas(c["DIGITO_CONTA"][0:1]), 1) + alfa(maiusculas(c["DIGITO_CONTA"][1:2]), 1)
            + nome(c["RAZAO_SOCIAL_EMPRESA"], 30))


def header_arquivo(c):
    return (num(c["CODIGO_BANCO"], 3) + "0000" + "0" + brancos(9) + conta_empresa(c)
            + alfa(c["CODIGO_CONVENIO_PAGAMENTO"], 20) + agencia_conta_nome(c) + nome(c["BANCO"], 30) + brancos(10)
            + "1" + data(c["GERACAO_DATA"]) + c["GERACAO_HORA"] + num(c["NUMERO_PAGAMENTO"], 6)
            + num(c["VERSAO_LEIAUTE_ARQUIVO_PAGFOR"], 3) + num(c["DENSIDADE_GRAVACAO_PAGFOR"], 5)
            + alfa("PIX" if c["REMESSA_PIX"] == 1 else "", 3) + brancos(66))


def header_lote(c, lote, finalidade, modalidade):
    return (num(c["CODIGO_BANCO"], 3) + num(lote, 4) + "1" + "C" + num(finalidade, 2) + num(modalidade, 2) + "045"
            + " " + conta_empresa(c) + num(c["CODIGO_CONVENIO_PAGAMENTO"][:9], 9) + brancos(11)
            + agencia_conta_nome(c) + brancos(40) + nome(c["ENDERECO"], 30) + brancos(5) + brancos(15)
            + nome(c["CIDADE"], 20) + num(c["CEP"], 5) + num(c["COMPLEMENTO_CEP"], 3) + nome(c["UF"], 2) + "01"
            + brancos(16))


def segmento_a(c, f, lote, sequencia, item):
    tipo = ""
    if item["modalidade"] in ("41", "43"):
        tipo = "PP" if item["tipo_conta"] in ("02", "12") else "CC"
    digito = item["digito_conta"].strip()
    return (num(c["CODIGO_BANCO"], 3) + num(lote, 4) + "3" + num(sequencia, 5) + "A" + "0" + "00"
            + num(item["compensacao"], 3) + num(item["banco"], 3) + num(item["agencia"], 5)
            + alfa(item["digito_agencia"][:1], 1) + num(item["conta"], 12) + alfa(digito[0:1], 1)
            + alfa(digito[1:2], 1) + nome(item["favorecido"], 30) + alfa(item["seu_numero"], 20)
            + data(c["DATA_PAGAMENTO"]) + "BRL" + num(0, 15) + num(item["valor"], 15) + brancos(20) + "00000000"
            + num(0, 15) + brancos(40) + "00" + num(item["finalidade"], 5) + alfa(tipo, 2) + brancos(3) + "0"
            + brancos(10))


def segmento_b(c, f, lote, sequencia, item):
    cep_f = cep(f["CEP"])
    return (num(c["CODIGO_BANCO"], 3) + num(lote, 4) + "3" + num(sequencia, 5) + "B" + brancos(3)
            + ("1" if item["tipo_pessoa"] == "F" else "2") + num(digitos(item["cpf_cnpj"])[:14], 14)
            + nome(f["ENDERECO"], 30) + brancos(5) + brancos(15) + nome(f["BAIRRO"], 15) + nome(f["CIDADE"], 20)
            + num(cep_f[0:5], 5) + alfa(cep_f[5:8], 3) + alfa(maiusculas(f["UF"]), 2) + data(c["DATA_PAGAMENTO"])
            + num(item["valor"], 15) + num(0, 15) + num(0, 15) + num(0, 15) + num(0, 15) + brancos(15) + "0"
            + "000000" + brancos(8))


def trailer_lote(c, lote, registros, total):
    return (num(c["CODIGO_BANCO"], 3) + num(lote, 4) + "5" + brancos(9) + num(registros, 6) + num(total, 18)
            + num(0, 18) + "000000" + brancos(165) + brancos(10))


def trailer_arquivo(c, lotes, linhas):
    return num(c["CODIGO_BANCO"], 3) + "9999" + "9" + brancos(9) + num(lotes, 6) + num(linhas, 6) + "000000" + brancos(205)


def escreve(c, f, todos, caminho):
    grupos = {}
    for item in todos:
        grupos.setdefault((item["finalidade"], item["modalidade"]), []).append(item)
    with open(caminho, "w", encoding="cp1252", newline="\r\n") as saida:
        saida.write(header_arquivo(c) + "\n")
        linhas = 1
        for lote, (finalidade, modalidade) in enumerate(sorted(grupos), start=1):
            saida.write(header_lote(c, lote, finalidade, modalidade) + "\n")
            sequencia, total = 0, 0
            for item in grupos[(finalidade, modalidade)]:
                saida.write(segmento_a(c, f, lote, sequencia + 1, item) + "\n")
                saida.write(segmento_b(c, f, lote, sequencia + 2, item) + "\n")
                sequencia += 2
                total += item["valor"]
            saida.write(trailer_lote(c, lote, sequencia + 2, total) + "\n")
            linhas += sequencia + 2
        saida.write(trailer_arquivo(c, len(grupos), linhas + 1) + "\n")


def main():
    contexto, caminho, rodadas = sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with open(contexto, encoding="utf-8") as j:
        dados = json.load(j)
    todos = list(itens(dados["N"]))
    tempos = []
    for _ in range(rodadas):
        t0 = time.perf_counter()
        escreve(dados["CONTA"], dados["FORNECEDOR"], todos, caminho)
        tempos.append(time.perf_counter() - t0)
    with open(caminho, "rb") as lido:
        resumo = hashlib.sha256(lido.read()).hexdigest()
    print(f"{statistics.median(tempos):.6f} {resumo}")


if __name__ == "__main__":
    main()
