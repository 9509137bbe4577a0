// Reading a data set's records: the fields of the statement's columns and each row of the engine
// packed in its fields' stored forms.
#include "platform/data/DataSet.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetShared.h"
#include "platform/sqlite/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>

namespace kelto {

using dataset::dbError;
using dataset::sameValue;

namespace {

// The field type a declared column type stands for. Oracle numbers are floats, as the old
// driver gave them (integers disabled); DATE keeps the time of day.
FieldType typeOfDeclared(const QString& declared, int& size)
{
    size = 0;
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty()) return FieldType::Unknown;
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)"));
    if (d == u"BLOB" || d.startsWith(u"RAW") || d.startsWith(u"LONG RAW")) return FieldType::Blob;
    if (d.startsWith(u"VARCHAR") || d.startsWith(u"CHAR") || d.startsWith(u"NVARCHAR") || d.startsWith(u"NCHAR")
        || d.startsWith(u"TEXT") || d.startsWith(u"CLOB") || d.startsWith(u"LONG")) {
        const auto m = width.match(d);
        if (m.hasMatch()) size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (d == u"DATE" || d.startsWith(u"TIMESTAMP") || d == u"DATETIME") return FieldType::DateTime;
    if (d.startsWith(u"INT") || d == u"SMALLINT" || d == u"BIGINT") return FieldType::Integer;
    if (d.startsWith(u"NUMBER") || d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL") || d.startsWith(u"FLOAT")
        || d.startsWith(u"REAL") || d.startsWith(u"DOUBLE"))
        return FieldType::Float;
    return FieldType::Unknown;
}

// The same few declared types come back at every open of every query.
FieldType typeFromDeclared(const QString& declared, int& size)
{
    thread_local QHash<QString, std::pair<FieldType, int>> known;
    if (auto it = known.constFind(declared); it != known.constEnd()) {
        size = it->second;
        return it->first;
    }
    const FieldType t = typeOfDeclared(declared, size);
    if (known.size() < 1000) known.insert(declared, {t, size});
    return t;
}

// One field of a fetch: a computed column (no declared type) takes its type from its first value
// and, as a text, the width of its longest.
struct ColunaFetch {
    // How its values usually go into the record, decided once a fetch from its field's type: the
    // value of the kind that field stores as it is, any other through storeFetched.
    // A computed column is read as Geral until its first value gives it a type.
    enum class Leitura : quint8 { Texto, TextoCalculado, Real, DataHora, Inteiro, Geral };
    Field* f;
    int coluna;
    bool pendente;   // its type still waits for its first value
    bool calculada;  // computed: a text's width comes from the values
    int maior = 0;
    bool corrigir = false;  // holds a value that is not a text, kept until the width is known
    Leitura leitura = Leitura::Geral;
    qsizetype limite = 0;  // of a Texto: the most bytes of an ASCII text that fits the field
};

ColunaFetch::Leitura leituraDe(const ColunaFetch& k)
{
    using L = ColunaFetch::Leitura;
    if (k.calculada) return L::Geral;  // its width comes from its values
    switch (k.f->DataType()) {
    case FieldType::String: return L::Texto;
    case FieldType::Float: return L::Real;
    case FieldType::DateTime: return L::DataHora;
    case FieldType::Integer: return L::Inteiro;
    default: return L::Geral;
    }
}

// A number kept as a text of plain digits (an account number in a text column), as StrToFloat
// reads it: every value of up to 15 digits is exact. Anything else is read by Field::convert.
bool digitos(QByteArrayView t, double& d)
{
    const qsizetype n = t.size();
    if (n < 1 || n > 15) return false;
    qint64 v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    d = static_cast<double>(v);
    return true;
}

// A value of the engine's row into the record as the field stores it (Field::convert). Most values
// are in their stored form already and go in without a QVariant; the others are taken from the
// statement as one.
void storeFetched(PackedRow::Builder& b, ColunaFetch& k, const sql::Statement::Raw& v, const sql::Statement& st)
{
    using K = sql::Statement::Raw::Kind;
    if (v.kind == K::Null) return b.null();
    Field& f = *k.f;
    if (k.pendente) {
        const FieldType t = v.kind == K::Integer || v.kind == K::Real ? FieldType::Float
                            : v.kind == K::Blob                       ? FieldType::Blob
                                                                      : FieldType::String;
        f.define(f.Index(), t, 0);
        k.pendente = false;
        using L = ColunaFetch::Leitura;
        k.leitura = t == FieldType::String ? L::TextoCalculado : t == FieldType::Float ? L::Real : L::Geral;
    }
    switch (f.DataType()) {
    case FieldType::String:
    case FieldType::Unknown:
        if (v.kind == K::Text) {
            const bool ascii = isAscii(v.bytes);
            const QString decodificado = ascii ? QString() : QString::fromUtf8(v.bytes);
            const qsizetype n = ascii ? v.bytes.size() : decodificado.size();
            if (k.calculada) k.maior = std::max(k.maior, static_cast<int>(n));
            if (n > 0 && (f.Size() <= 0 || n <= f.Size())) return ascii ? b.latin1(v.bytes) : b.text(decodificado);
            break;
        }
        if (k.calculada) {
            const QVariant x = st.column(k.coluna);
            k.maior = std::max(k.maior, static_cast<int>(x.toString().size()));
            k.corrigir = true;
            return b.variant(x);
        }
        break;
    case FieldType::Float:
        if (v.kind == K::Real) return b.real(v.real);
        if (v.kind == K::Integer && v.integer <= kInteiroExato && v.integer >= -kInteiroExato)
            return b.real(static_cast<double>(v.integer));
        if (v.kind == K::Text) {
            double d;
            if (digitos(v.bytes, d)) return b.real(d);
        }
        break;
    case FieldType::DateTime:
        // A day count stored whole (a date without its time) is the same instant.
        if (v.kind == K::Real) return b.real(v.real);
        if (v.kind == K::Integer) return b.real(static_cast<double>(v.integer));
        break;
    case FieldType::Integer:
        if (v.kind == K::Integer) return b.integer(v.integer);
        break;
    case FieldType::Blob:
        if (v.kind == K::Blob) return b.bytes(v.bytes);
        break;
    case FieldType::Date: break;
    }
    b.variant(f.convert(st.column(k.coluna)));
}

// The engine's current row into the builder: the usual values stored here as their columns
// expect them, the others by storeFetched.
void storeRow(PackedRow::Builder& b, std::vector<ColunaFetch>& colunas, const sql::Statement::Raw* brutos,
              const sql::Statement& st)
{
    using K = sql::Statement::Raw::Kind;
    using L = ColunaFetch::Leitura;
    const std::size_t n = colunas.size();
    for (std::size_t i = 0; i < n; ++i) {
        const sql::Statement::Raw& v = brutos[i];
        ColunaFetch& k = colunas[i];
        if (v.kind == K::Null) {
            b.null();
            continue;
        }
        switch (k.leitura) {
        case L::Texto:
            if (v.kind == K::Text && v.bytes.size() > 0 && v.bytes.size() <= k.limite && b.ascii(v.bytes)) continue;
            break;
        case L::TextoCalculado:
            if (v.kind == K::Text && v.bytes.size() > 0 && b.ascii(v.bytes)) {
                k.maior = std::max(k.maior, static_cast<int>(v.bytes.size()));
                continue;
            }
            break;
        case L::Real:
        case L::DataHora:
            if (v.kind == K::Real) {
                b.real(v.real);
                continue;
            }
            // A number's whole value only where a double holds it exactly; a date's day count always.
            if (v.kind == K::Integer
                && (k.leitura == L::DataHora || (v.integer <= kInteiroExato && v.integer >= -kInteiroExato))) {
                b.wholeReal(v.integer);
                continue;
            }
            break;
        case L::Inteiro:
            if (v.kind == K::Integer) {
                b.integer(v.integer);
                continue;
            }
            break;
        case L::Geral: break;
        }
        storeFetched(b, k, v, st);
    }
}
}  // namespace

int DataSet::rowIdColumn(const sql::Statement& s) const
{
    for (int i = 0; i < s.columnCount(); ++i)
        if (s.columnName(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) return i;
    return -1;
}
void DataSet::fetch(bool keepPosition)
{
    const QVariant keepRowId = keepPosition && current() ? current()->rowId() : QVariant();
    const int keepPos = cur_;

    auto stmt = openCursor(db_->connection());
    const int rowIdCol = rowIdColumn(*stmt);
    // The fields as they are: a fetch that fails leaves them so, with the records they describe.
    struct Antes {
        Field* f;
        int index;
        FieldType type;
        int size;
    };
    std::vector<Antes> antes;
    for (const auto& f : fields_) antes.push_back({f.get(), f->Index(), f->DataType(), f->Size()});
    const std::vector<int> colunasAntes = columnOf_;
    const std::size_t retiradosAntes = retired_.size();
    defineFields(*stmt, rowIdCol);

    std::vector<Record> records;
    try {
        std::vector<ColunaFetch> colunas;
        // On the stack for the usual few columns: a look-up opens a query per record of a file.
        QVarLengthArray<int, 64> indices;
        for (const auto& f : fields_) {
            const bool calculada = f->DataType() == FieldType::Unknown;
            ColunaFetch k{f.get(), columnOf_[f->Index()], calculada, calculada};
            k.leitura = leituraDe(k);
            k.limite = f->Size() > 0 ? f->Size() : std::numeric_limits<qsizetype>::max();
            colunas.push_back(k);
            indices.push_back(k.coluna);
        }
        QVarLengthArray<sql::Statement::Raw, 64> brutos(indices.size());
        // Each row packed once, in its fields' stored forms, as the engine gives it; kept as what
        // differs from a row before it (a payment's items share their company, often their
        // supplier and most constants). A new base is taken when rows stop resembling the last.
        PackedRow::Builder b;
        PackedRow::Base base;
        int semGanho = 0;
        while (stmt->step()) {
            Record rec;
            if (rowIdCol >= 0) rec.setRowId(stmt->column(rowIdCol));
            stmt->rawColumns(indices.data(), static_cast<int>(indices.size()), brutos.data());
            storeRow(b, colunas, brutos.data(), *stmt);
            bool pequena = false;
            if (base.isEmpty() && !records.empty()) base = PackedRow::Base(records.front().values);  // not for one row
            if (base.isEmpty()) {
                rec.values = b.take();
            } else {
                rec.values = b.take(base, pequena);
                if (!pequena && ++semGanho >= 16) {
                    base = PackedRow::Base(rec.values);
                    semGanho = 0;
                }
            }
            rec.id = nextId_++;
            records.push_back(std::move(rec));
        }
        // A computed column of no value is a text; a computed text is as wide as its longest
        // value, so a select of blank literals defines the widths of its columns.
        for (ColunaFetch& k : colunas) {
            if (k.pendente)
                k.f->define(k.f->Index(), FieldType::String, 0);
            else if (k.calculada && k.f->DataType() == FieldType::String)
                k.f->define(k.f->Index(), FieldType::String, k.maior);
            if (!k.corrigir) continue;
            // Its values that are not texts become texts of that width now.
            const int i = k.f->Index();
            for (Record& r : records) {
                const PackedRow::Kind kind = r.values.kind(i);
                if (kind == PackedRow::Kind::Null || kind == PackedRow::Kind::Latin1 || kind == PackedRow::Kind::Utf16) continue;
                for (int c = 0; c < r.values.size(); ++c) {
                    if (c == i)
                        b.variant(k.f->convert(r.values.value(c)));
                    else
                        b.copy(r.values, c);
                }
                r.values = b.take();
            }
        }
    } catch (...) {
        std::vector<std::unique_ptr<Field>> todos;
        for (auto& f : fields_) todos.push_back(std::move(f));
        for (std::size_t i = retiradosAntes; i < retired_.size(); ++i) todos.push_back(std::move(retired_[i]));
        retired_.resize(retiradosAntes);
        fields_.clear();
        for (const Antes& a : antes)
            for (auto& f : todos)
                if (f.get() == a.f) {
                    f->define(a.index, a.type, a.size);
                    fields_.push_back(std::move(f));
                    break;
                }
        columnOf_ = colunasAntes;
        throw;
    }
    records_ = std::move(records);
    rowIdCol_ = rowIdCol;
    if (keepPosition) {
        // The same record by its ROWID when known, else the same place.
        qint64 id = -1;
        if (!keepRowId.isNull())
            for (const Record& r : records_)
                if (sameValue(r.rowId(), keepRowId)) {
                    id = r.id;
                    break;
                }
        rebuildView();
        positionOn(id, keepPos);
    }
}

// The fields of the statement's columns, by their declared types (or the declared fields); a
// computed column stays Unknown until the rows give it a type and a width.
void DataSet::defineFields(const sql::Statement& s, int rowIdCol)
{
    std::vector<std::unique_ptr<Field>> next;
    columnOf_.clear();
    const int columns = s.columnCount();
    for (int c = 0; c < columns; ++c) {
        if (c == rowIdCol && !showsRowId()) continue;
        const QString name = s.columnName(c);
        std::unique_ptr<Field> f;
        for (auto& old : fields_)
            if (old && old->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
                f = std::move(old);
                break;
            }
        if (!f) f = std::make_unique<Field>(*this, name);

        int size = 0;
        FieldType type = typeFromDeclared(s.declaredType(c), size);
        const FieldDef* def = nullptr;
        for (const FieldDef& d : defs_)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) def = &d;
        if (def) {
            type = def->type;
            size = def->size;
            if (!def->displayLabel.isEmpty()) f->setDisplayLabel(def->displayLabel);
            if (!def->displayFormat.isEmpty()) f->setDisplayFormat(def->displayFormat);
        }
        if (type == FieldType::Unknown) size = 0;
        f->define(static_cast<int>(next.size()), type, size);
        columnOf_.push_back(c);
        next.push_back(std::move(f));
    }
    for (auto& old : fields_)
        if (old) {
            old->define(-1, old->DataType(), old->Size());
            retired_.push_back(std::move(old));
        }
    fields_ = std::move(next);
}
}  // namespace kelto
