// A small JSON reader for the tests: enough to read the program's trace.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.hpp"
#include "base/utf8.hpp"

namespace testing_support {

// A code page 437 text as the trace writes it: in UTF-8.
inline std::string FromCp437(std::string_view text) {
    std::string out;
    for (const char c : text) base::utf8::Append(out, base::cp437::kToUnicode[static_cast<unsigned char>(c)]);
    return out;
}

// One parsed value as a tree node that owns its children. The kind says which of the other members
// carries the value; the rest keep their defaults.
struct Json {
    enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
    bool boolean = false;
    long double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    bool IsNull() const { return kind == Kind::null; }
    // Looks the name up without inserting it, and throws both for a missing field and for a value
    // that is not an object.
    const Json& operator[](const std::string& name) const {
        const auto it = fields.find(name);
        if (kind != Kind::object || it == fields.end()) throw std::out_of_range("no field " + name);
        return it->second;
    }
    // On anything but an array the items are empty, so at() throws here too.
    const Json& operator[](std::size_t index) const { return items.at(index); }
    bool Has(const std::string& name) const { return kind == Kind::object && fields.count(name) != 0; }
    int Int() const {
        if (kind != Kind::number) throw std::runtime_error("not a number");
        // Drops the fraction towards zero: 2.9 gives 2.
        return static_cast<int>(number);
    }
};

// Recursive descent over one text: each step reads at i_ and leaves it just past what it took. The
// text is viewed, not copied, so it must outlive the parser.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : s_(text) {}

    Json Parse() {
        Json value = Value();
        // Blanks may follow the value, nothing else: "1 2" fails at offset 2.
        Space();
        if (i_ != s_.size()) Fail("trailing characters");
        return value;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("bad JSON: ") + what + " at " + std::to_string(i_));
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_;
    }
    bool Eat(char c) {
        // The blanks stay skipped even when the character does not match.
        Space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Fail("unexpected character");
    }
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            // Taking the escaped character here keeps an escaped quote from ending the loop.
            if (c == '\\') {
                if (i_ >= s_.size()) Fail("bad escape");
                const char e = s_[i_++];
                if (e == 'u') {
                    if (i_ + 4 > s_.size()) Fail("bad escape");
                    out.push_back(static_cast<char>(std::strtol(std::string(s_.substr(i_, 4)).c_str(), nullptr, 16)));
                    i_ += 4;
                    continue;
                }
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            out.push_back(c);
        }
        // Fails when the text ran out before the closing quote.
        Expect('"');
        return out;
    }
    Json Value() {
        Space();
        Json v;
        if (i_ >= s_.size()) Fail("end of text");
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = Json::Kind::object;
            // The loop below demands a member, so an empty object has to leave here.
            if (Eat('}')) return v;
            do {
                Space();
                std::string name = String();
                Expect(':');
                // A repeated name overwrites the earlier value.
                v.fields[name] = Value();
            } while (Eat(','));
            Expect('}');
        } else if (c == '[') {
            ++i_;
            v.kind = Json::Kind::array;
            if (Eat(']')) return v;
            // A comma must be followed by another value: "[1,]" fails at the bracket.
            do v.items.push_back(Value());
            while (Eat(','));
            Expect(']');
        } else if (c == '"') {
            v.kind = Json::Kind::string;
            // The opening quote is still unread, since String() expects it itself.
            v.text = String();
        } else if (Word("null")) {
        } else if (Word("true")) {
            v.kind = Json::Kind::boolean;
            v.boolean = true;
        } else if (Word("false")) {
            v.kind = Json::Kind::boolean;
        } else {
            // strtold needs a terminated string, which a view does not promise; the cap keeps the
            // copy short however much text follows.
            const std::string rest(s_.substr(i_, 80));
            char* end = nullptr;
            v.number = std::strtold(rest.c_str(), &end);
            if (end == rest.c_str()) Fail("bad value");
            // Moves on by what strtold used: for "12,3" by two, to the comma.
            i_ += static_cast<std::size_t>(end - rest.c_str());
            v.kind = Json::Kind::number;
        }
        return v;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// The result holds its own strings, so the text may go afterwards.
inline Json ParseJson(std::string_view text) { return JsonParser(text).Parse(); }

}  // namespace testing_support
