/*
 * Parses a filter text once into a tree and then evaluates that tree against records. tokenize
 * cuts the text into tokens closed by an End token. Parser descends from or to and to not to
 * comparison, so not binds tightest and and binds before or, and it resolves each field name to
 * its column and type through the Resolver while it parses. A text compared with a date field
 * becomes a day count at that point, so evaluation only compares values. matches walks the tree
 * with a function that reads one column of a record; a malformed text or an unknown field raises
 * EDatabaseError from the constructor.
 */
#include "platform/data/FilterExpression.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"

#include <vector>

namespace kelto {

// A tree node. Or and And use both children; Not, IsNull and IsNotNull use only left. column and
// type are set for FieldRef, value for Constant (a NULL literal is a null QVariant), and op only
// for Compare.
struct FilterExpression::Node {
    enum class Kind { Or, And, Not, Compare, IsNull, IsNotNull, FieldRef, Constant };
    Kind kind = Kind::Constant;
    QString op;
    std::unique_ptr<Node> left, right;
    int column = -1;
    FieldType type = FieldType::Unknown;
    QVariant value;
};

namespace {

using Node = FilterExpression::Node;

struct Token {
    enum class Kind { End, Name, Number, Text, Op, Open, Close };
    Kind kind = Kind::End;
    QString text;
};

// Every syntax error raises with the whole expression text, not the place where it failed.
[[noreturn]] void fail(const QString& expr) { throw EDatabaseError(QStringLiteral("Invalid filter expression: %1").arg(expr)); }

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const int n = s.size();
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (c == u'(' || c == u')') {
            t.kind = c == u'(' ? Token::Kind::Open : Token::Kind::Close;
            ++i;
        } else if (c == u'\'') {
            // Quoted text: two quotes in a row stand for one, so 'it''s' reads it's. Text left
            // unclosed raises.
            t.kind = Token::Kind::Text;
            ++i;
            for (;;) {
                if (i >= n) fail(s);
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        t.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += s[i++];
            }
        } else if (c == u'"' || c == u'[') {
            // A name in double quotes or brackets runs to the next closing mark, with no escapes,
            // so it may hold spaces or operators.
            const QChar close = c == u'"' ? u'"' : u']';
            const int end = s.indexOf(close, i + 1);
            if (end < 0) fail(s);
            t.kind = Token::Kind::Name;
            t.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit())) {
            // A number may start with a sign or a dot only when a digit follows. It then runs over
            // digits and dots, so 1.2.3 is one token, which operand rejects.
            t.kind = Token::Kind::Number;
            int j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == u'_') {
            // A bare name may go on with letters, digits, _, $ and #.
            t.kind = Token::Kind::Name;
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$' || s[j] == u'#')) ++j;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'=') {
            t.kind = Token::Kind::Op;
            t.text = QStringLiteral("=");
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'!') {
            t.kind = Token::Kind::Op;
            t.text = c;
            ++i;
            // The two-character operators are <=, >=, <> and !=, the last kept as <>; a lone !
            // raises.
            if (i < n && (s[i] == u'=' || (c == u'<' && s[i] == u'>'))) t.text += s[i++];
            if (t.text == u"!") fail(s);
            if (t.text == u"!=") t.text = QStringLiteral("<>");
        } else {
            fail(s);
        }
        out.push_back(std::move(t));
    }
    // The End token closes the list, so peek never runs past it, and a rule that takes it where it
    // needs something else raises.
    out.push_back(Token{});
    return out;
}

class Parser {
public:
    Parser(const QString& text, const FilterExpression::Resolver& resolve)
        : text_(text), tokens_(tokenize(text)), resolve_(resolve)
    {}

    // Tokens left over after a whole expression raise.
    std::unique_ptr<Node> parse()
    {
        auto n = orExpr();
        if (peek().kind != Token::Kind::End) fail(text_);
        return n;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    Token take() { return tokens_[pos_++]; }
    // Consumes a name token equal to the word in any case; a bracketed or quoted name matches too.
    bool keyword(const char* word)
    {
        if (peek().kind == Token::Kind::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++pos_;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> join(Node::Kind k, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    // Left-associative: a or b or c becomes Or(Or(a, b), c).
    std::unique_ptr<Node> orExpr()
    {
        auto n = andExpr();
        while (keyword("or")) n = join(Node::Kind::Or, std::move(n), andExpr());
        return n;
    }
    std::unique_ptr<Node> andExpr()
    {
        auto n = notExpr();
        while (keyword("and")) n = join(Node::Kind::And, std::move(n), notExpr());
        return n;
    }
    // not applies to the next not-expression, so not a and b is And(Not(a), b), and not not a
    // nests twice.
    std::unique_ptr<Node> notExpr()
    {
        if (keyword("not")) return join(Node::Kind::Not, notExpr(), nullptr);
        return comparison();
    }
    std::unique_ptr<Node> comparison()
    {
        if (peek().kind == Token::Kind::Open) {
            // A parenthesised expression, possibly itself an operand of a comparison is not
            // supported: the forms only parenthesise whole conditions.
            take();
            auto n = orExpr();
            // A missing closing parenthesis raises.
            if (take().kind != Token::Kind::Close) fail(text_);
            return n;
        }
        auto left = operand();
        // Only "is null" and "is not null" are accepted; anything else after is raises.
        if (keyword("is")) {
            const bool negate = keyword("not");
            if (!keyword("null")) fail(text_);
            return join(negate ? Node::Kind::IsNotNull : Node::Kind::IsNull, std::move(left), nullptr);
        }
        // An operand followed by neither is nor an operator raises, so a bare field name is not a
        // condition by itself.
        if (peek().kind != Token::Kind::Op) fail(text_);
        const QString op = take().text;
        auto right = operand();
        // "= NULL" reads as "is null", as the old filters allowed.
        const bool rightNull = right->kind == Node::Kind::Constant && right->value.isNull();
        if (rightNull && (op == u"=" || op == u"<>"))
            return join(op == u"=" ? Node::Kind::IsNull : Node::Kind::IsNotNull, std::move(left), nullptr);
        // A text compared with a date field is read as a date once, here.
        const std::pair<Node*, Node*> sides[] = {{left.get(), right.get()}, {right.get(), left.get()}};
        for (const auto& side : sides) {
            Node* f = side.first;
            Node* c = side.second;
            // Both orders are checked, so the date text may sit on either side of the field.
            if (f->kind == Node::Kind::FieldRef && (f->type == FieldType::Date || f->type == FieldType::DateTime)
                && c->kind == Node::Kind::Constant && c->value.typeId() == QMetaType::QString)
                c->value = StrToDateTime(c->value.toString());
        }
        auto n = join(Node::Kind::Compare, std::move(left), std::move(right));
        n->op = op;
        return n;
    }
    std::unique_ptr<Node> operand()
    {
        const Token t = take();
        auto n = std::make_unique<Node>();
        switch (t.kind) {
        // Every number literal is read as a double.
        case Token::Kind::Number: {
            bool ok = false;
            n->value = t.text.toDouble(&ok);
            if (!ok) fail(text_);
            break;
        }
        case Token::Kind::Text: n->value = t.text; break;
        case Token::Kind::Name:
            // NULL, in any case, leaves the node a Constant with a null value.
            if (t.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) break;
            n->kind = Node::Kind::FieldRef;
            n->column = resolve_(t.text, n->type);
            // A name the Resolver cannot place raises with that name.
            if (n->column < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(t.text));
            break;
        default: fail(text_);
        }
        return n;
    }

    QString text_;
    std::vector<Token> tokens_;
    const FilterExpression::Resolver& resolve_;
    size_t pos_ = 0;
};

// Record values count as numbers only as double, qint64 or int; anything else is compared as text.
bool numeric(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

using Values = std::function<QVariant(int column)>;

QVariant valueOf(const Node& n, const Values& rec) { return n.kind == Node::Kind::FieldRef ? rec(n.column) : n.value; }

// A null on either side makes every comparison false, <> included: x <> 1 is false where x is
// null.
bool compare(const QString& op, const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return false;
    int c;
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (numeric(a) || numeric(b)) {
        // A number against a text: compare as numbers when the text is one.
        const QVariant& t = numeric(a) ? b : a;
        // A text that is not wholly a number makes the comparison false for every operator.
        double tv;
        try {
            tv = StrToFloat(t.toString());
        } catch (const EConvertError&) {
            return false;
        }
        const double x = numeric(a) ? a.toDouble() : tv;
        const double y = numeric(a) ? tv : b.toDouble();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        // Texts compare through QString::compare, so case counts. With = only, a right side ending
        // in * matches by prefix: 'AB*' matches ABC and AB. A * on the left, or with another
        // operator, is compared as a plain character.
        const QString x = a.toString(), y = b.toString();
        if (op == u"=" && y.endsWith(u'*')) return x.startsWith(y.chopped(1));
        c = x.compare(y);
    }
    if (op == u"=") return c == 0;
    if (op == u"<>") return c != 0;
    if (op == u"<") return c < 0;
    if (op == u">") return c > 0;
    if (op == u"<=") return c <= 0;
    // The tokenizer yields only six operators, so what is left here is >=.
    return c >= 0;
}

bool eval(const Node& n, const Values& rec)
{
    switch (n.kind) {
    // or and and stop at the first side that decides.
    case Node::Kind::Or: return eval(*n.left, rec) || eval(*n.right, rec);
    case Node::Kind::And: return eval(*n.left, rec) && eval(*n.right, rec);
    case Node::Kind::Not: return !eval(*n.left, rec);
    case Node::Kind::IsNull: return valueOf(*n.left, rec).isNull();
    case Node::Kind::IsNotNull: return !valueOf(*n.left, rec).isNull();
    case Node::Kind::Compare: return compare(n.op, valueOf(*n.left, rec), valueOf(*n.right, rec));
    case Node::Kind::FieldRef: {
        const QVariant v = rec(n.column);  // a bare field: true when it is not null nor 0
        return !v.isNull() && (!numeric(v) || v.toDouble() != 0);
    }
    case Node::Kind::Constant: return !n.value.isNull();
    }
    return false;
}

}  // namespace

// Parsing happens here, so a bad text never yields an object.
FilterExpression::FilterExpression(const QString& text, const Resolver& resolve) { root_ = Parser(text, resolve).parse(); }
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

bool FilterExpression::matches(const QVector<QVariant>& record) const
{
    // QVector::value gives a null QVariant for a column past the record's end, so that column
    // reads as null.
    return matches([&record](int column) { return record.value(column); });
}

// An expression moved from has no tree and matches nothing.
bool FilterExpression::matches(const std::function<QVariant(int column)>& value) const { return root_ && eval(*root_, value); }

}  // namespace kelto
