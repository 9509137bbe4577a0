#pragma once
// The look-up of the items a return names: one statement per kind of key, opened again for each
// record, and the whole file's items fetched at once over runs of close numbers.
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"
#include "platform/data/Strings.h"
#include "platform/data/StoredValue.h"
#include "platform/sqlite/Connection.h"
#include "returns/LeitorRetorno.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kelto::leitura {

// What the look-up found.
struct Encontrado {
    double titulo = 0;                 // sequencial_titulo_pagar, or the transfer item's number
    std::optional<double> modalidade;  // none for a transfer item
};

// A look-up statement and what it reads: its parameter, and the columns of the title and of the
// modality (empty: not selected); and the same look-up of a run of keys at once (empty: none).
struct DefinicaoConsulta {
    QStringList sql;
    QString parametro = QStringLiteral("sequencial");
    QString colunaTitulo;
    QString colunaModalidade;
    QStringList sqlFaixa;
};

// One look-up query per kind, opened again for every record: the statement is the same text
// each time, so the engine prepares it once.
class Consulta {
public:
    explicit Consulta(DefinicaoConsulta d) : d_(std::move(d)) {}

    std::optional<Encontrado> procura(const ChaveRetorno& chave)
    {
        try {
            if (!q_) {
                q_ = std::make_unique<Query>();
                q_->setDatabaseName(QStringLiteral("Data_Base"));
                q_->SQL.Assign(d_.sql);
            }
            q_->Close();
            Param& p = q_->ParamByName(d_.parametro);
            if (chave.tipo == ChaveRetorno::Tipo::Texto)
                p.setAsString(chave.texto);
            else
                p.setAsFloat(chave.numero);
            q_->Open();
            std::optional<Encontrado> r;
            if (!q_->IsEmpty()) {
                Encontrado e;
                if (!d_.colunaTitulo.isEmpty()) e.titulo = q_->FieldByName(d_.colunaTitulo).AsFloat();
                if (!d_.colunaModalidade.isEmpty()) e.modalidade = q_->FieldByName(d_.colunaModalidade).AsFloat();
                r = e;
            }
            q_->Close();
            return r;
        } catch (const std::exception&) {
            // Any failure of the look-up counts as not found: no row, no message.
            if (q_) {
                try {
                    q_->Close();
                } catch (const std::exception&) {
                    q_.reset();
                }
            }
            return std::nullopt;
        }
    }

private:
    DefinicaoConsulta d_;
    std::unique_ptr<Query> q_;
};

constexpr double kMaiorChaveExata = 9007199254740992.0;  // 2^53: every whole number below is a double

// In range first, so that the whole part converts; then whole, without a call to floor.
inline bool chaveInteira(double n) { return n >= 0 && n <= kMaiorChaveExata && static_cast<double>(static_cast<qint64>(n)) == n; }

// The look-up of the file's items at once: the range statement, the record's own look-up with its
// key between two bound numbers, run once per run of close numbers, so that a file of 100,000
// records costs a few statements instead of 100,000. What it did not fetch (no range statement, a
// failure, a key that two rows share) is looked up by itself.
class ConsultaEmLote {
public:
    explicit ConsultaEmLote(const DefinicaoConsulta& d) : d_(d), sql_(textoDe(d.sqlFaixa)) {}

    void carrega(std::vector<double> chaves)
    {
        if (sql_.isEmpty() || chaves.empty()) return;
        if (!std::is_sorted(chaves.begin(), chaves.end()))
            std::sort(chaves.begin(), chaves.end());  // a file in order, as usual, is left as it is
        chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
        try {
            Database* db = Database::Find(QStringLiteral("Data_Base"));
            if (!db) return;
            if (!db->Connected()) db->Open();
            const ParsedSql parsed = ParseSqlParams(sql_);
            auto st = db->connection().prepare(parsed.engineText);
            const auto coluna = [&st](const QString& nome) {
                for (int i = 0; i < st->columnCount(); ++i)
                    if (st->columnName(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
                return -1;
            };
            const int cChave = coluna(QStringLiteral("chave_lote"));
            const int cTitulo = d_.colunaTitulo.isEmpty() ? -2 : coluna(d_.colunaTitulo);
            const int cModalidade = d_.colunaModalidade.isEmpty() ? -2 : coluna(d_.colunaModalidade);
            if (cChave < 0 || cTitulo == -1 || cModalidade == -1) return;
            // A number as the field of the one-by-one query reads it (AsFloat). A value of another
            // kind (a text, bytes) ends the fetch: every record is then looked up by itself, and
            // the field reads it.
            const auto comoNumero = [&st](int c) {
                using R = sql::Statement::Raw::Kind;
                const sql::Statement::Raw r = st->rawColumn(c);
                stored::Stored v;
                v.kind = r.kind == R::Null      ? stored::Kind::Null
                         : r.kind == R::Integer ? stored::Kind::Int64
                         : r.kind == R::Real    ? stored::Kind::Double
                                                : stored::Kind::Bytes;
                v.integer_ = r.integer;
                v.real_ = r.real;
                double d;
                if (!stored::AsFloat(v, d)) throw EConvertError(QStringLiteral("not a number"));
                return d;
            };
            std::vector<FaixaLida> lidas;
            for (std::size_t i = 0; i < chaves.size();) {
                // A run grows while it stays dense: at most 4 rows read per key asked, plus a margin.
                std::size_t j = i + 1;
                while (j < chaves.size() && chaves[j] - chaves[i] + 1 <= 4.0 * double(j - i + 1) + 1024) ++j;
                FaixaLida f;
                f.de = static_cast<qint64>(chaves[i]);
                f.ate = static_cast<qint64>(chaves[j - 1]);
                f.linhas.resize(static_cast<std::size_t>(f.ate - f.de + 1));
                StatementLog::Record(sql_);
                for (int p = 0; p < parsed.names.size(); ++p)
                    st->bind(p + 1, parsed.names[p].compare(u"de", Qt::CaseInsensitive) == 0 ? f.de : f.ate);
                while (st->step()) {
                    const double k = comoNumero(cChave);
                    if (!chaveInteira(k) || k < double(f.de) || k > double(f.ate)) continue;
                    Linha& l = f.linhas[static_cast<std::size_t>(static_cast<qint64>(k) - f.de)];
                    if (l.estado != Estado::Ausente) {
                        l.estado = Estado::Repetida;
                        continue;
                    }
                    l.estado = Estado::Achada;
                    if (cTitulo >= 0) l.titulo = comoNumero(cTitulo);
                    if (cModalidade >= 0) l.modalidade = comoNumero(cModalidade);
                }
                st->reset();
                lidas.push_back(std::move(f));
                i = j;
            }
            faixas_ = std::move(lidas);
        } catch (const std::exception&) {
            faixas_.clear();  // every record is then looked up by itself
        }
    }

    // Not set: not fetched here, to be looked up by itself. Set: found, or certainly not there.
    std::optional<std::optional<Encontrado>> procura(double chave) const
    {
        if (faixas_.empty() || !chaveInteira(chave)) return std::nullopt;
        const auto k = static_cast<qint64>(chave);
        const auto f =
            std::upper_bound(faixas_.cbegin(), faixas_.cend(), k, [](qint64 v, const FaixaLida& x) { return v < x.de; });
        if (f == faixas_.cbegin()) return std::nullopt;
        const FaixaLida& faixa = *std::prev(f);
        if (k > faixa.ate) return std::nullopt;
        const Linha& l = faixa.linhas[static_cast<std::size_t>(k - faixa.de)];
        if (l.estado == Estado::Repetida) return std::nullopt;
        if (l.estado == Estado::Ausente) return std::optional<Encontrado>();
        Encontrado e;
        e.titulo = l.titulo;
        if (!d_.colunaModalidade.isEmpty()) e.modalidade = l.modalidade;
        return std::optional<Encontrado>(e);
    }

private:
    // As a query holds its lines; empty for none.
    static QString textoDe(const QStringList& sql)
    {
        if (sql.isEmpty()) return {};
        Strings linhas;
        linhas.Assign(sql);
        return linhas.Text();
    }

    enum class Estado : quint8 { Ausente, Achada, Repetida };
    struct Linha {
        double titulo = 0, modalidade = 0;
        Estado estado = Estado::Ausente;
    };
    struct FaixaLida {
        qint64 de = 0, ate = 0;
        std::vector<Linha> linhas;
    };
    DefinicaoConsulta d_;
    QString sql_;
    std::vector<FaixaLida> faixas_;
};

// NUMERO_PAGAMENTO of a tracking code: the payment item of the modality found, through the
// host's query; "0" when it has none. Its failures are the host's and pass on.
QString itemDaModalidade(TF_Processar_Retorno& form, double modalidade);

}  // namespace kelto::leitura
