#pragma once
// The lines of a bank's return file, as the readers see them: every byte decoded from
// Windows-1252 (one character per byte, so positions stay byte positions), a line ended by CR LF,
// LF or CR alone, and a last line without a line break counted like any other.
// It does not trim, interpret or check the lines: that is each reader's work.
#include "platform/core/Windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelto {

// The longest line a reader takes: far above the widest layout (500 positions), so that only a
// file that is no return reaches it.
inline constexpr int kTamanhoMaximoLinha = 64 * 1024;

// The whole file as lines. An empty path, a missing or unreadable file, a path that is not a
// regular file (a folder, a FIFO, a device) and a line longer than kTamanhoMaximoLinha (named by
// its number) raise EInOutError.
QStringList LeLinhasRetorno(const QString& caminho);

// The lines one after the other, read through in blocks and decoded one at a time, so that a
// large return costs neither a copy of the file nor one of every line: the lines LeLinhasRetorno
// gives, in the same order. The first line is read when it opens; the current one is valid until
// the next is asked for. EInOutError as LeLinhasRetorno, also from Proxima.
class LinhasRetorno {
public:
    explicit LinhasRetorno(const QString& caminho);
    LinhasRetorno(const LinhasRetorno&) = delete;
    LinhasRetorno& operator=(const LinhasRetorno&) = delete;
    bool isEmpty() const { return vazio_; }
    const QString& first() const { return primeira_; }  // empty for an empty file
    // Back before the first line, then past `pular` lines; Proxima then gives the next one.
    void Inicio(int pular = 0);
    // The next line: false past the last one.
    bool Proxima();
    const QString& Linha() const { return atual_; }
    int Numero() const { return numero_; }  // 0-based, of the current line

private:
    bool leMais();
    [[noreturn]] void linhaLonga() const;
    QString caminho_;
    QFile arquivo_;
    std::vector<char> bloco_;
    qsizetype de_ = 0, ate_ = 0;  // bytes of the block not yet given
    bool fim_ = false, vazio_ = true;
    int numero_ = -1;
    QString primeira_, atual_;
};

// The count of the first pass: the number of lines LeLinhasRetorno would give, without
// decoding them. EInOutError as above.
int ContaLinhasRetorno(const QString& caminho);

// Character n (1-based) of a line, or an empty text past its end; positions de..ate
// (1-based, inclusive), cut at the end of the line. Never fail.
QString Posicao(const QString& linha, int n);
QString Posicoes(const QString& linha, int de, int ate);

}  // namespace kelto
