#!/usr/bin/env python3
"""The plain-Python peer of bench_retorno: reads the same return file and slices the same fields of
every segment A record, with no look-up. Prints the median seconds of the runs asked for."""
import statistics
import sys
import time

CAMPOS = [(73, 93), (43, 73), (20, 23), (23, 28), (28, 29), (29, 41), (41, 42), (162, 177), (93, 101),
          (154, 162), (230, 232), (232, 234), (234, 236), (236, 238), (238, 240)]


def fatia(caminho):
    soma = 0
    with open(caminho, "rb") as f:
        for linha in f.read().decode("latin-1").split("\n"):
            if len(linha) < 240 or linha[7] != "3" or linha[13] != "A":
                continue
            for de, ate in CAMPOS:
                soma += len(linha[de:ate])
    return soma


def main():
    caminho, rodadas = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    tempos = []
    for _ in range(rodadas):
        t0 = time.perf_counter()
        soma = fatia(caminho)
        tempos.append(time.perf_counter() - t0)
    print(f"{statistics.median(tempos):.6f} {soma}")


if __name__ == "__main__":
    main()
