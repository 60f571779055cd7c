/*
 * Turns the text of a scenario file into typed commands, plus an error for every line that does
 * not read. ParseScenarioFile loads the bytes, ParseScenario walks the lines, TokenizeScenarioLine
 * cuts each into words, and ParseLine picks the form from ScenarioForms and hands the remaining
 * words to its handler. Handlers read their arguments through ScenarioWords, whose accessors throw
 * ScenarioSyntaxError; ParseScenario catches it per line, so one bad line does not hide errors
 * further down. The lines of a file share one ScenarioParseState, the names kept so far, so they
 * must be parsed in file order.
 */
#include "platform/headless/scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Only space and tab separate words. The tokenizer reports other control characters as errors.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Join(const std::vector<std::string>& words, std::string_view separator = " ") {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += separator;
        out += words[i];
    }
    return out;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII text have where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Optimal string alignment distance: Levenshtein plus the swap of two neighbouring characters,
// the most common typing slip ("expcet").
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b, so row 0
    // and column 0 are pure insertions and deletions. "expcet" against "expect" ends at 1 through
    // the swap; without it the two substitutions would cost 2.
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The swap looks two rows and two columns back, so both indices must be above 1 or the
            // unsigned subtraction would wrap.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// How close `candidate` is to `word`, or nothing when it is too far to be a plausible slip:
// one edit in three characters of the longer word, at least one.
struct Closeness {
    size_t folded;  // distance ignoring case
    size_t exact;   // distance with case, to order equally close names
};
std::optional<Closeness> CloseTo(std::string_view word, std::string_view candidate) {
    if (word.empty() || candidate.empty()) return std::nullopt;
    const size_t folded = EditDistance(Lower(word), Lower(candidate));
    // Integer division: a longer word of 6 characters allows 2 edits, one of 5 allows 1, and one
    // of 2 would allow 0 but for the minimum of 1.
    const size_t limit = std::max<size_t>(1, std::max(word.size(), candidate.size()) / 3);
    // The second test drops candidates that would have to be replaced entirely. For "x" against
    // "y" the distance 1 is within the limit, but it equals the candidate's size, so nothing is
    // suggested.
    if (folded > limit || folded >= candidate.size()) return std::nullopt;
    return Closeness{folded, EditDistance(word, candidate)};
}

// The result starts with "; " because it is appended to a finished message, and it is empty when
// there is nothing to suggest, so callers can append it without a test.
std::string DidYouMean(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    return "; did you mean: " + Join(names, ", ") + "?";
}

// ---- numbers

bool LooksLikeCNumber(std::string_view s) {
    // Takes a sign, digits with an optional dot, and an optional exponent: "5.", ".5" and "-1e3"
    // pass. "inf", "nan" and "0x10" fail here, so ParseScenarioNumber never passes on the special
    // words that from_chars would accept.
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    // Counted on both sides of the dot together, so either side may be empty but a lone "." is
    // refused.
    size_t digits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < n && IsDigit(s[i])) ++i, ++exponent;
        // An exponent letter needs at least one digit after it: "1e" and "1e+" are not numbers.
        if (exponent == 0) return false;
    }
    return i == n;
}

// ---- clock

std::optional<ScenarioClock> ParseClock(std::string_view text, std::string& error) {
    // YYYY-MM-DDTHH:MM:SS
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    // The length is compared first, so the loop below can index text by positions of kShape. A 'd'
    // in the shape stands for any digit and each other character for itself, including the capital
    // T.
    bool shaped = text.size() == kShape.size();
    for (size_t i = 0; shaped && i < kShape.size(); ++i)
        shaped = kShape[i] == 'd' ? IsDigit(text[i]) : text[i] == kShape[i];
    if (!shaped) {
        error = "expected a clock time YYYY-MM-DDTHH:MM:SS, got " + Quoted(text);
        return std::nullopt;
    }
    // Needs no checks of its own: the shape has proved that these positions hold digits, and at
    // most four digits cannot overflow an int.
    auto field = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    // The offsets follow kShape: in "2024-02-29T08:05:00" the month starts at 5, the day at 8, the
    // hour at 11, the minute at 14 and the second at 17.
    ScenarioClock c{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::string bad = "bad clock time " + Quoted(text) + ": ";
    // The order of the chain matters: the month is known to be 1..12 before it indexes kDays.
    // "2023-02-29T00:00:00" passes the month test and then fails with "day 29 is not 01..28".
    // Hours, minutes and seconds need only an upper bound, since digits alone cannot give a
    // negative value.
    if (c.year < 1) {
        error = bad + "the year starts at 0001";
    } else if (c.month < 1 || c.month > 12) {
        error = bad + "month " + std::to_string(c.month) + " is not 01..12";
    } else if (const int days = kDays[c.month - 1] + (c.month == 2 && leap ? 1 : 0); c.day < 1 || c.day > days) {
        error = bad + "day " + std::to_string(c.day) + " is not 01.." + std::to_string(days);
    } else if (c.hour > 23) {
        error = bad + "hour " + std::to_string(c.hour) + " is not 00..23";
    } else if (c.minute > 59) {
        error = bad + "minute " + std::to_string(c.minute) + " is not 00..59";
    } else if (c.second > 59) {
        error = bad + "second " + std::to_string(c.second) + " is not 00..59";
    } else {
        return c;
    }
    return std::nullopt;
}

// Writes to compare only on a match; otherwise the caller's value stays as it was, which
// CheckValue uses for a check written without an operator.
bool IsOperatorWord(std::string_view word, ScenarioCompare& compare) {
    static constexpr std::pair<std::string_view, ScenarioCompare> kOperators[] = {
        {"==", ScenarioCompare::Equal},
        {"!=", ScenarioCompare::NotEqual},
        {"<", ScenarioCompare::Less},
        {"<=", ScenarioCompare::LessEqual},
        {">", ScenarioCompare::Greater},
        {">=", ScenarioCompare::GreaterEqual},
        {"contains", ScenarioCompare::Contains},
        {"!contains", ScenarioCompare::NotContains},
    };
    // Whole words are compared, so "<=" cannot be taken for "<" and the order of the table does
    // not matter.
    for (const auto& [text, value] : kOperators) {
        if (word == text) {
            compare = value;
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Words, numbers, paths

ScenarioParsed<std::vector<ScenarioToken>> TokenizeScenarioLine(std::string_view line) {
    // A blank or comment-only line gives an empty list of words, which is a success; an error
    // leaves the value unset. Callers have to tell the two apart.
    ScenarioParsed<std::vector<ScenarioToken>> result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // Columns start at 1 and count bytes: a tab counts as one, and a character of several UTF-8
    // bytes counts as several.
    auto column = [](size_t i) { return " at column " + std::to_string(i + 1); };
    auto control = [&](size_t i) -> std::optional<std::string> {
        // Through unsigned char, bytes from 0x80 up compare as large values and pass, so UTF-8
        // text is accepted. As a negative char they would look like control characters.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 || c == '\t') return std::nullopt;
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return "control character " + std::string(code) + column(i);
    };

    std::vector<ScenarioToken> words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // A '#' opens a comment only where a word would begin, so the one in Type#1.Method stays
        // part of its word.
        if (i == line.size() || line[i] == '#') break;
        ScenarioToken word;
        if (line[i] == '"') {
            // Remembers where the quote opened, because a missing closing quote is only noticed at
            // the end of the line.
            const size_t open = i++;
            word.quoted = true;
            while (true) {
                if (i == line.size())
                    return fail("open quote: the quoted word" + column(open) + " has no closing quote");
                const char c = line[i];
                if (c == '"') {
                    ++i;
                    break;
                }
                if (auto bad = control(i)) return fail(*bad);
                if (c != '\\') {
                    word.text += c;
                    ++i;
                    continue;
                }
                // A backslash as the last character has nothing to escape, so line[i + 1] must not
                // be read; the word is reported as unclosed.
                if (i + 1 == line.size())
                    return fail("open quote: the quoted word" + column(open) + " has no closing quote");
                switch (line[i + 1]) {
                    case '"': word.text += '"'; break;
                    case '\\': word.text += '\\'; break;
                    case 'n': word.text += '\n'; break;
                    case 'r': word.text += '\r'; break;
                    case 't': word.text += '\t'; break;
                    default:
                        return fail("unknown escape \\" + std::string(1, line[i + 1]) + column(i) +
                                    " (a quoted word knows \\\" \\\\ \\n \\r \\t)");
                }
                // Steps over the backslash and the character after it together, so an escaped
                // quote does not end the word.
                i += 2;
            }
            // Refuses "a"b, and also a comment glued to the quote; a blank has to come first. i is
            // already past the quote, so i - 1 names the quote's own column.
            if (i < line.size() && !IsBlank(line[i])) return fail("a closing quote must end the word" + column(i - 1));
        } else {
            while (i < line.size() && !IsBlank(line[i])) {
                // A value with spaces in PARAM=VALUE is therefore written with the quotes around
                // the whole word, "PARAM=a b". Params relies on this when it passes the quoting on
                // to the value.
                if (line[i] == '"') return fail("a quote inside a word" + column(i) + "; quote the whole word instead");
                if (auto bad = control(i)) return fail(*bad);
                word.text += line[i++];
            }
        }
        // Words written as "" are kept, with empty text and quoted set, so a handler can still see
        // that an argument was given.
        words.push_back(std::move(word));
    }
    result.value = std::move(words);
    return result;
}

std::optional<double> ParseScenarioNumber(std::string_view text) {
    // Also guards the next line: text that passes has at least one digit, so front() is valid.
    if (!LooksLikeCNumber(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number can have the right shape and still not fit: "1e999" makes from_chars report out of
    // range, and the result is empty rather than infinity.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseScenarioInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // all_of is true for an empty range, so the emptiness test is needed to refuse "" and a lone
    // sign. Testing the rest for digits also refuses "+-5", which would read as -5 once the plus
    // is removed below. "3.0" is refused too.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values outside int, such as 2147483648, are refused here instead of wrapping.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ScenarioParsed<ScenarioPath> ParseScenarioPath(std::string_view text) {
    ScenarioParsed<ScenarioPath> result;
    // The grammar is a type name, an optional #N, then any mix of .field and [index].
    // "Shop#1.items[2].price" gives root Shop, rootIndex 1 and the steps items, 2 and price. Only
    // the shape is checked here, not whether such names exist.
    const std::string bad = "bad path " + Quoted(text) + ": ";
    auto fail = [&](const std::string& why) {
        result.error = bad + why;
        return result;
    };
    if (text.empty()) {
        result.error = "empty path";
        return result;
    }
    // A name is anything up to one of the four structural characters, so spaces and other
    // punctuation are allowed in it.
    auto isName = [](char c) { return c != '.' && c != '[' && c != ']' && c != '#'; };
    auto name = [&](size_t& i) {
        const size_t start = i;
        while (i < text.size() && isName(text[i])) ++i;
        return std::string(text.substr(start, i - start));
    };
    // Takes digits only, so signs are refused. It is empty both when no digit stands at i and when
    // the digits do not fit an int; in the second case i has still moved past them.
    auto number = [&](size_t& i) -> std::optional<int> {
        const size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == start) return std::nullopt;
        return ParseScenarioInt(text.substr(start, i - start));
    };

    ScenarioPath path;
    path.text = std::string(text);
    size_t i = 0;
    path.root = name(i);
    if (path.root.empty()) return fail("it must start with a type name");
    // "#" is accepted only straight after the root. Without it rootIndex keeps its default, and
    // the callers below take a value from 0 up as an index that was written.
    if (i < text.size() && text[i] == '#') {
        ++i;
        const auto index = number(i);
        if (!index) return fail("\"#\" must be followed by a number from 0");
        path.rootIndex = *index;
    }
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '.') {
            ScenarioPathStep step;
            step.field = name(i);
            if (step.field.empty()) return fail("a field name is missing after \".\"");
            path.steps.push_back(std::move(step));
        } else if (c == '[') {
            const auto index = number(i);
            if (!index) {
                // Tells an unfinished "a[" from a wrong index: "a[x]" stops at x, and
                // "a[99999999999]" stops at the bracket with a number too large for int, so both
                // get the second message.
                if (i == text.size()) return fail("\"[\" has no closing \"]\"");
                return fail("an index must be a whole number from 0, in [ ]");
            }
            if (i == text.size() || text[i] != ']') return fail("\"[\" has no closing \"]\"");
            ++i;
            ScenarioPathStep step;
            step.index = *index;
            path.steps.push_back(std::move(step));
        } else if (c == '#') {
            return fail("\"#N\" only follows the type at the start");
        } else if (c == ']') {
            return fail("\"]\" without \"[\"");
        } else {
            return fail("expected \".\" or \"[\" after \"]\"");
        }
    }
    result.value = std::move(path);
    return result;
}

// Returns at most max names, nearest first, and none when no candidate is close enough. Equally
// close names stay in the order of candidates.
std::vector<std::string> NearestNames(const std::string& word, const std::vector<std::string>& candidates, size_t max) {
    struct Scored {
        Closeness closeness;
        size_t order;
    };
    std::vector<Scored> scored;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Looks for an earlier copy of the same name. UnknownForm passes the first word of every
        // form, so "set" arrives several times and must be suggested once.
        if (std::find(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(i), candidates[i]) !=
            candidates.begin() + static_cast<std::ptrdiff_t>(i))
            continue;  // a repeated candidate
        if (auto closeness = CloseTo(word, candidates[i])) scored.push_back({*closeness, i});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        // Differences in case count only as a tie-break: for "start", the candidates "Start" and
        // "start" both have folded distance 0, and the exact distances 1 and 0 put "start" first.
        if (a.closeness.folded != b.closeness.folded) return a.closeness.folded < b.closeness.folded;
        return a.closeness.exact < b.closeness.exact;
    });
    std::vector<std::string> names;
    for (size_t i = 0; i < scored.size() && i < max; ++i) names.push_back(candidates[scored[i].order]);
    return names;
}

// The reverse of the table in IsOperatorWord; a new operator has to be added in both. The "?" is
// reached only by a value that is none of the enumerators.
std::string_view ScenarioCompareWord(ScenarioCompare compare) {
    switch (compare) {
        case ScenarioCompare::Equal: return "==";
        case ScenarioCompare::NotEqual: return "!=";
        case ScenarioCompare::Less: return "<";
        case ScenarioCompare::LessEqual: return "<=";
        case ScenarioCompare::Greater: return ">";
        case ScenarioCompare::GreaterEqual: return ">=";
        case ScenarioCompare::Contains: return "contains";
        case ScenarioCompare::NotContains: return "!contains";
    }
    return "?";
}

// The form holds just the fixed words, as ParseLine joined them, for example "expect no log"
// without its text.
std::string ScenarioCommandName(const ScenarioLine& line) { return line.form; }

std::string FormatScenarioError(const ScenarioError& error) {
    std::string out = error.file + ":" + std::to_string(error.line) + ": " + error.message;
    // Errors about a whole file carry no source line, so they end after the message.
    if (!error.source.empty()) out += "\n    " + error.source;
    return out;
}

// ---------------------------------------------------------------------------------------------
// ScenarioWords

ScenarioWords::ScenarioWords(std::vector<ScenarioToken> words, std::string usage, ScenarioParseState& state)
    : words_(std::move(words)), usage_(std::move(usage)), state_(state) {}

// Does not return. Code after a call to it may rely on the tested condition, and Choice needs no
// return value at its end.
void ScenarioWords::Fail(const std::string& message) const { throw ScenarioSyntaxError(message); }

void ScenarioWords::RequireSize(size_t size) const { RequireSize(size, size); }

void ScenarioWords::RequireSize(size_t min, size_t max) const {
    // Counts only the arguments: the form's own words, a trailing within S and, once TakeTimes has
    // run, times N are already gone.
    if (words_.size() >= min && words_.size() <= max) return;
    std::string message = "wrong number of words; usage: " + usage_;
    // Too many words often means a text without quotes, so the hint is added then, but not for
    // forms that take no arguments at all.
    if (words_.size() > max && max > 0) message += " (a word with spaces is written in double quotes)";
    Fail(message);
}

// An index past the end is simply no keyword. Quoting takes a word's special meaning away, so
// "times" in quotes is ordinary text.
bool ScenarioWords::IsKeyword(size_t i, std::string_view keyword) const {
    return i < words_.size() && !words_[i].quoted && words_[i].text == keyword;
}

std::string ScenarioWords::Name(size_t i, std::string_view what) const {
    // at() throws std::out_of_range for a missing word, which ParseScenario reports only in
    // general terms. Handlers therefore check the number of words first, to give the usage
    // instead.
    if (words_.at(i).text.empty()) Fail(std::string(what) + " must not be empty");
    return words_[i].text;
}

double ScenarioWords::Number(size_t i, std::string_view what) const {
    const auto value = ParseScenarioNumber(words_.at(i).text);
    if (!value) Fail("expected a number for " + std::string(what) + ", got " + Quoted(words_[i].text));
    return *value;
}

double ScenarioWords::Seconds(size_t i, std::string_view what) const {
    const double value = Number(i, what);
    // Shows the word as it was written rather than the parsed double. Zero is allowed.
    if (value < 0) Fail(std::string(what) + " must not be negative, got " + words_[i].text);
    return value;
}

int ScenarioWords::Int(size_t i, std::string_view what) const {
    const auto value = ParseScenarioInt(words_.at(i).text);
    if (!value) Fail("expected a whole number for " + std::string(what) + ", got " + Quoted(words_[i].text));
    return *value;
}

int ScenarioWords::NonNegativeInt(size_t i, std::string_view what) const {
    const int value = Int(i, what);
    if (value < 0) Fail(std::string(what) + " must not be negative, got " + words_[i].text);
    return value;
}

// Works through the order of the list: "false" is at position 0 and "true" at 1.
bool ScenarioWords::Bool(size_t i) const { return Choice(i, {"false", "true"}, "the flag") == 1; }

// Returns the position of the word in choices. Several handlers cast that position to an enum, so
// their lists must keep the enum's order.
size_t ScenarioWords::Choice(size_t i, std::initializer_list<std::string_view> choices, std::string_view what) const {
    const std::string& text = words_.at(i).text;
    std::vector<std::string> names;
    for (std::string_view choice : choices) {
        // names holds the choices already passed over, so its size is the index of the current
        // one. By the time the loop ends it holds them all, ready for the message.
        if (text == choice) return names.size();
        names.emplace_back(choice);
    }
    std::string list;
    // Builds "none, carrier or local": nothing before the first name, " or " before the last,
    // commas between the others.
    for (size_t k = 0; k < names.size(); ++k) list += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    Fail("expected " + list + " for " + std::string(what) + ", got " + Quoted(text) +
         DidYouMean(NearestNames(text, names)));
}

ScenarioPath ScenarioWords::Path(size_t i) const {
    auto path = ParseScenarioPath(words_.at(i).text);
    if (!path) Fail(path.error);
    return std::move(*path.value);
}

ScenarioPoint ScenarioWords::Point(size_t first) const {
    // Braces evaluate from left to right, so when several coordinates are wrong, X is reported
    // first.
    return {Number(first, "X"), Number(first + 1, "Y"), Number(first + 2, "Z")};
}

ScenarioOperand ScenarioWords::Operand(const ScenarioToken& word, bool allowAbsent) const {
    // Must come first: a quoted "$x", "@x" or "absent" is the text itself and not a reference.
    if (word.quoted) return word;
    if (word.text.starts_with('$')) {
        const std::string name = word.text.substr(1);
        if (name.empty()) Fail("\"$\" must be followed by the name of a kept value");
        const auto& kept = state_.keptNames;
        // The name must come from a keep line higher up in the same file. This is settled while
        // parsing, so a misspelt name is found before anything runs.
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            Fail("no value is kept as " + Quoted(name) + " before this line (keep " + name + " pref KEY / keep " +
                 name + " field PATH)" + DidYouMean(NearestNames(name, kept)));
        return ScenarioKeptValue{name};
    }
    if (word.text.starts_with('@')) {
        auto path = ParseScenarioPath(std::string_view(word.text).substr(1));
        if (!path) Fail(path.error);
        return ScenarioPathValue{std::move(*path.value)};
    }
    // Where absent is not allowed, the word falls through and is taken as the literal text
    // "absent".
    if (allowAbsent && word.text == "absent") return ScenarioAbsent{};
    return word;
}

ScenarioCheckValue ScenarioWords::CheckValue(size_t first, ValueRules rules) const {
    ScenarioCheckValue value;
    // Reads an optional operator and then exactly one value, which must be the last word. The
    // callers make sure there are at least first words, otherwise the subtraction in the message
    // below would wrap.
    size_t at = first;
    // A quoted operator is a value, so a check can compare with the text "==".
    const bool hasOperator = at < words_.size() && !words_[at].quoted && IsOperatorWord(words_[at].text, value.compare);
    if (hasOperator) ++at;
    if (at == words_.size()) {
        if (hasOperator) Fail("a value must follow " + words_[first].text);
        // No word stands at first here, so the size equals first and this call cannot pass; it
        // throws the usage message.
        RequireSize(first + 1);
    }
    if (at + 1 != words_.size()) {
        Fail("expected [OPERATOR] VALUE at the end, got " + std::to_string(words_.size() - first) +
             " words (a text with spaces is written in double quotes)");
    }
    value.operand = Operand(words_[at], rules.allowAbsent);
    // Holds for every operator, so "!= absent" is refused as well.
    if (hasOperator && std::holds_alternative<ScenarioAbsent>(value.operand)) Fail("absent takes no operator");
    if (rules.numeric) {
        if (value.compare == ScenarioCompare::Contains || value.compare == ScenarioCompare::NotContains)
            Fail(std::string(ScenarioCompareWord(value.compare)) + " compares texts; this check compares numbers");
        // Only a literal can be checked now. What a kept name or a path holds is known when the
        // line runs, so those operands pass unchecked.
        if (std::holds_alternative<ScenarioLiteral>(value.operand)) {
            // Called only for the error it throws on a bad number; the operand keeps the word as
            // written.
            if (rules.whole) Int(at, rules.what);
            else Number(at, rules.what);
        }
    }
    return value;
}

std::vector<ScenarioParam> ScenarioWords::Params(size_t first) const {
    std::vector<ScenarioParam> params;
    for (size_t i = first; i < words_.size(); ++i) {
        const ScenarioToken& word = words_[i];
        // Reached when times is not second to last, as in "expect event NAME times 2 a=1":
        // TakeTimes looks only at the end and leaves the word here.
        if (IsKeyword(i, "times")) Fail("times N must end the check (before any within S)");
        if (IsKeyword(i, "within")) Fail("within S must end the line");
        // Splits at the first '=', so "a=b=c" is the parameter a with the value "b=c". An empty
        // name is refused, an empty value is not.
        const size_t equals = word.text.find('=');
        if (equals == std::string::npos || equals == 0) Fail("expected PARAM=VALUE, got " + Quoted(word.text));
        // The value inherits the word's quoting: label=$x refers to the kept value x, while
        // "label=$x" compares with the text $x.
        ScenarioToken value{word.text.substr(equals + 1), word.quoted};
        params.push_back({word.text.substr(0, equals), Operand(value, false)});
    }
    return params;
}

// Removes a trailing times N from the words and returns N, or nothing when there is none. It has
// to run before the size is checked or Params reads the rest: for "saved" times 2 it returns 2 and
// leaves one word.
std::optional<int> ScenarioWords::TakeTimes() {
    const size_t n = words_.size();
    if (n >= 1 && IsKeyword(n - 1, "times")) Fail("times must be followed by N");
    if (n < 2 || !IsKeyword(n - 2, "times")) return std::nullopt;
    const int times = NonNegativeInt(n - 1, "N");
    words_.resize(n - 2);
    return times;
}

// Keeping a name a second time is allowed; it is listed once, so suggestions do not repeat it.
void ScenarioWords::Keep(const std::string& name) {
    if (std::find(state_.keptNames.begin(), state_.keptNames.end(), name) == state_.keptNames.end())
        state_.keptNames.push_back(name);
}

std::string ScenarioForm::Usage() const { return arguments.empty() ? Join(words) : Join(words) + " " + arguments; }

// ---------------------------------------------------------------------------------------------
// One handler per form, in the order of the language's tables

namespace {

// In the order of ScenarioAdFormat.
ScenarioAdFormat AdFormat(const ScenarioWords& w, size_t i) {
    // The cast makes the order of this list part of its meaning: moving a word changes the format
    // it selects.
    return static_cast<ScenarioAdFormat>(
        w.Choice(i, {"rewarded", "interstitial", "banner", "mrec", "appopen"}, "FORMAT"));
}

// The optional NETWORK word at i.
ScenarioAdNetwork AdNetwork(const ScenarioWords& w, size_t i) {
    // Leaving the word out addresses both networks. The callers have already limited the number of
    // words, so i is either the last word or one past it.
    if (i >= w.Size()) return ScenarioAdNetwork::Both;
    return w.Choice(i, {"mediation", "second"}, "NETWORK") == 0 ? ScenarioAdNetwork::Mediation
                                                                : ScenarioAdNetwork::Second;
}

// `Type.Method`, or `Type#N.Method` when allowed.
struct MethodTarget {
    std::string type;
    // -1 when no #N was written.
    int index = -1;
    std::string method;
};
MethodTarget Method(const ScenarioWords& w, size_t i, bool allowIndex) {
    const std::string shape = allowIndex ? "Type.Method or Type#N.Method" : "Type.Method";
    // Reuses the path grammar and then narrows it to a root with a single field step: "Shop.Open"
    // passes, "Shop", "Shop[0]" and "Shop.a.Open" do not.
    const auto path = ParseScenarioPath(w[i].text);
    if (!path || path.value->steps.size() != 1 || path.value->steps[0].IsIndex() ||
        (!allowIndex && path.value->rootIndex >= 0))
        w.Fail("expected " + shape + ", got " + Quoted(w[i].text));
    return {path.value->root, path.value->rootIndex, path.value->steps[0].field};
}

// Process

ScenarioCommand ParseStart(ScenarioWords& w) {
    w.RequireSize(0);
    return StartLine{};
}
ScenarioCommand ParseRestart(ScenarioWords& w) {
    w.RequireSize(0);
    return RestartLine{};
}
ScenarioCommand ParseKill(ScenarioWords& w) {
    w.RequireSize(0);
    return KillLine{};
}
ScenarioCommand ParseLoad(ScenarioWords& w) {
    w.RequireSize(1);
    return LoadLine{w.Name(0, "SCENE")};
}

// Time

ScenarioCommand ParseWait(ScenarioWords& w) {
    w.RequireSize(1);
    return WaitLine{w.Seconds(0, "S")};
}
ScenarioCommand ParseFrames(ScenarioWords& w) {
    w.RequireSize(1);
    return FramesLine{w.NonNegativeInt(0, "N")};
}

// Device and outside services

ScenarioCommand ParseSetOnline(ScenarioWords& w) {
    w.RequireSize(1);
    // Shorthand for two of the values of set reachability. Both forms give the same command, so
    // only one kind has to be carried out.
    return SetReachabilityLine{w.Bool(0) ? ScenarioReachability::Local : ScenarioReachability::None};
}
ScenarioCommand ParseSetReachability(ScenarioWords& w) {
    w.RequireSize(1);
    // In the order of ScenarioReachability.
    return SetReachabilityLine{
        static_cast<ScenarioReachability>(w.Choice(0, {"none", "carrier", "local"}, "the reachability"))};
}
ScenarioCommand ParseSetClock(ScenarioWords& w) {
    w.RequireSize(1);
    std::string error;
    // ParseClock reports through a string because it has no access to the words; Fail turns that
    // into the usual exception.
    const auto clock = ParseClock(w[0].text, error);
    if (!clock) w.Fail(error);
    return SetClockLine{*clock};
}
ScenarioCommand ParseSetMemory(ScenarioWords& w) {
    w.RequireSize(1);
    return SetMemoryLine{w.NonNegativeInt(0, "N")};
}
ScenarioCommand ParseSetPref(ScenarioWords& w) {
    w.RequireSize(3);
    SetPrefLine line{w.Name(0, "KEY"), {}};
    // The type word decides which kind of value is stored: 3 becomes an int, a double or the text
    // "3". Only the string case accepts an empty word.
    switch (w.Choice(1, {"int", "float", "string"}, "the type")) {
        case 0: line.value = w.Int(2, "VALUE"); break;
        case 1: line.value = w.Number(2, "VALUE"); break;
        default: line.value = w[2].text; break;
    }
    return line;
}
ScenarioCommand ParseSetField(ScenarioWords& w) {
    w.RequireSize(2);
    // The value is taken as written: "$" and "@" have no special meaning here, because Operand is
    // not used.
    return SetFieldLine{w.Path(0), w[1]};
}
ScenarioCommand ParseFocus(ScenarioWords& w) {
    w.RequireSize(1);
    return FocusLine{w.Bool(0)};
}
ScenarioCommand ParseRemote(ScenarioWords& w) {
    w.RequireSize(2);
    const std::string key = w.Name(0, "KEY");
    // Only the bare word removes a value; a quoted "absent" reaches the failure below. A key named
    // clear or unreachable has to be quoted, or the longer form is chosen for the line.
    if (w.IsKeyword(1, "absent")) return RemoteAbsentLine{key};
    const std::string& text = w[1].text;
    // The written text is passed along with the typed value, so a number such as 1.0 keeps its
    // spelling.
    if (text == "true" || text == "false") return RemoteValueLine{key, text == "true", text};
    if (const auto number = ParseScenarioNumber(text)) return RemoteValueLine{key, *number, text};
    w.Fail("expected true, false, a number or absent for VALUE, got " + Quoted(text));
}
ScenarioCommand ParseRemoteClear(ScenarioWords& w) {
    w.RequireSize(0);
    return RemoteClearLine{};
}
ScenarioCommand ParseRemoteUnreachable(ScenarioWords& w) {
    w.RequireSize(0);
    return RemoteUnreachableLine{};
}
ScenarioCommand ParseAdsFill(ScenarioWords& w) {
    w.RequireSize(2, 3);
    const ScenarioAdFormat format = AdFormat(w, 0);
    const double p = w.Number(1, "P");
    if (p < 0 || p > 1) w.Fail("P is a probability from 0 to 1, got " + w[1].text);
    return AdsFillLine{format, p, AdNetwork(w, 2)};
}
ScenarioCommand ParseAdsFailNext(ScenarioWords& w) {
    w.RequireSize(2, 3);
    return AdsFailNextLine{AdFormat(w, 0), w.Int(1, "CODE"), AdNetwork(w, 2)};
}
ScenarioCommand ParseAdsShowFailsNext(ScenarioWords& w) {
    w.RequireSize(2, 3);
    return AdsShowFailsNextLine{AdFormat(w, 0), w.Int(1, "CODE"), AdNetwork(w, 2)};
}
ScenarioCommand ParseAdsLatency(ScenarioWords& w) {
    w.RequireSize(2, 3);
    return AdsLatencyLine{AdFormat(w, 0), w.Seconds(1, "S"), AdNetwork(w, 2)};
}
ScenarioCommand ParseAdsLength(ScenarioWords& w) {
    w.RequireSize(1);
    return AdsLengthLine{w.Seconds(0, "S")};
}
ScenarioCommand ParseAdsClose(ScenarioWords& w) {
    w.RequireSize(0);
    return AdsCloseLine{};
}

// Acting as the player

ScenarioCommand ParsePress(ScenarioWords& w) {
    w.RequireSize(1, 2);
    auto target = Method(w, 0, false);
    std::optional<ScenarioLiteral> argument;
    // A second word is kept as a literal, without reading "$" or "@".
    if (w.Size() == 2) argument = w[1];
    return PressLine{target.type, target.method, argument};
}
ScenarioCommand ParsePressField(ScenarioWords& w) {
    w.RequireSize(1);
    return PressFieldLine{w.Path(0)};
}
ScenarioCommand ParseCall(ScenarioWords& w) {
    // With no words this always throws the usage; it keeps Method from reading a word that is not
    // there.
    if (w.Size() == 0) w.RequireSize(1);
    auto target = Method(w, 0, true);
    CallLine line{target.type, target.index, target.method, {}};
    for (size_t i = 1; i < w.Size(); ++i) {
        // Unquoted words starting with "@" become paths; all others, including those with "$", are
        // passed as literals. Operand either returns a path for such a word or throws, so std::get
        // cannot fail.
        if (!w[i].quoted && w[i].text.starts_with('@'))
            line.arguments.push_back(std::get<ScenarioPathValue>(w.Operand(w[i], false)));
        else line.arguments.push_back(w[i]);
    }
    return line;
}
ScenarioCommand ParseTeleport(ScenarioWords& w) {
    // The number of words decides: three are coordinates, one is a tag or a path, and anything
    // else fails on the size.
    if (w.Size() == 3) return TeleportLine{w.Point(0)};
    w.RequireSize(1);
    const std::string& text = w[0].text;
    if (!text.starts_with("tag:")) return TeleportLine{w.Path(0)};
    ScenarioTagTarget target{text.substr(4), -1};
    // The last '#' is the separator, so a tag may contain one itself: "tag:a#b#2" gives the tag
    // a#b with index 2.
    if (const size_t hash = target.tag.rfind('#'); hash != std::string::npos) {
        const auto index = ParseScenarioInt(std::string_view(target.tag).substr(hash + 1));
        // ParseScenarioInt also accepts a plus sign, so the digit test is what refuses
        // "tag:Door#+1".
        if (!index || *index < 0 || !IsDigit(target.tag[hash + 1]))
            w.Fail("in " + Quoted(text) + ", \"#\" must be followed by a number from 0");
        target.index = *index;
        target.tag.resize(hash);
    }
    // Tested after the index is cut off, so "tag:#1" is caught as well as "tag:".
    if (target.tag.empty()) w.Fail("a tag name is missing after \"tag:\"");
    return TeleportLine{target};
}
ScenarioCommand ParseAxis(ScenarioWords& w) {
    w.RequireSize(2);
    return AxisLine{w.Name(0, "NAME"), w.Number(1, "VALUE")};
}
ScenarioCommand ParseButton(ScenarioWords& w) {
    w.RequireSize(2);
    return ButtonLine{w.Name(0, "NAME"), w.Choice(1, {"down", "up"}, "the button state") == 0};
}
ScenarioCommand ParseTouch(ScenarioWords& w) {
    // With one word the path is set and the coordinates are just zero; with two, the path stays
    // empty. The path is what tells the two apart.
    if (w.Size() == 1) return TouchLine{0, 0, w.Path(0)};
    w.RequireSize(2);
    return TouchLine{w.Number(0, "X"), w.Number(1, "Y"), std::nullopt};
}
ScenarioCommand ParseKey(ScenarioWords& w) {
    w.RequireSize(1);
    return KeyLine{w.Name(0, "NAME")};
}
ScenarioCommand ParseScreenshot(ScenarioWords& w) {
    w.RequireSize(1);
    return ScreenshotLine{w.Name(0, "FILE")};
}
ScenarioCommand ParseTouchWorld(ScenarioWords& w) {
    if (w.Size() == 3) return TouchWorldLine{w.Point(0)};
    w.RequireSize(1);
    return TouchWorldLine{w.Path(0)};
}

// Checks

std::string TypeName(const ScenarioWords& w, size_t i) {
    // Borrows the path grammar and allows a root alone, so "Enemy#1" and "Enemy.name" are refused.
    const auto path = ParseScenarioPath(w[i].text);
    if (!path || !path.value->steps.empty() || path.value->rootIndex >= 0)
        w.Fail("expected a type name, got " + Quoted(w[i].text));
    return path.value->root;
}

ScenarioCommand ParseExpectScene(ScenarioWords& w) {
    w.RequireSize(1);
    // The last argument is the negation: false here, true for the "not" form, which shares the
    // command type. The text, log, event and played checks below work the same way.
    return ExpectSceneLine{w.Name(0, "NAME"), false};
}
ScenarioCommand ParseExpectNotScene(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectSceneLine{w.Name(0, "NAME"), true};
}
ScenarioCommand ParseExpectPref(ScenarioWords& w) {
    // Catches only too few words, for which it always throws. A surplus is left to CheckValue,
    // whose message explains the operator and the quotes.
    if (w.Size() < 2) w.RequireSize(2, 3);
    return ExpectPrefLine{w.Name(0, "KEY"), w.CheckValue(1, {.allowAbsent = true})};
}
ScenarioCommand ParseExpectText(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectTextLine{w[0].text, false};
}
ScenarioCommand ParseExpectNoText(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectTextLine{w[0].text, true};
}
ScenarioCommand ParseExpectLog(ScenarioWords& w) {
    // Comes before the size check, because times N would otherwise count as two surplus words.
    const auto times = w.TakeTimes();
    w.RequireSize(1);
    return ExpectLogLine{w[0].text, times, false};
}
ScenarioCommand ParseExpectNoLog(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectLogLine{w[0].text, std::nullopt, true};
}
ScenarioCommand ParseExpectField(ScenarioWords& w) {
    if (w.Size() < 2) w.RequireSize(2, 3);
    return ExpectFieldLine{w.Path(0), w.CheckValue(1, {})};
}
ScenarioCommand ParseExpectCount(ScenarioWords& w) {
    if (w.Size() < 2) w.RequireSize(2, 3);
    return ExpectCountLine{TypeName(w, 0), w.CheckValue(1, {.numeric = true, .whole = true, .what = "N"})};
}
ScenarioCommand ParseExpectTimescale(ScenarioWords& w) {
    if (w.Size() < 1) w.RequireSize(1, 2);
    return ExpectTimescaleLine{w.CheckValue(0, {.numeric = true})};
}
ScenarioCommand ParseMark(ScenarioWords& w) {
    w.RequireSize(0);
    return MarkLine{};
}
ScenarioCommand ParseExpectEvent(ScenarioWords& w) {
    const auto times = w.TakeTimes();
    if (w.Size() == 0) w.RequireSize(1);
    return ExpectEventLine{w.Name(0, "NAME"), w.Params(1), times, false};
}
ScenarioCommand ParseExpectNoEvent(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectEventLine{w.Name(0, "NAME"), {}, std::nullopt, true};
}
ScenarioCommand ParseExpectAttribution(ScenarioWords& w) {
    const auto times = w.TakeTimes();
    // Has no name before the parameters, so the line is complete even without any.
    return ExpectAttributionLine{w.Params(0), times};
}
ScenarioCommand ParseExpectPlayed(ScenarioWords& w) {
    const auto times = w.TakeTimes();
    w.RequireSize(1);
    return ExpectPlayedLine{w.Path(0), times, false};
}
ScenarioCommand ParseExpectNotPlayed(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectPlayedLine{w.Path(0), std::nullopt, true};
}
ScenarioCommand ParseExpectUrl(ScenarioWords& w) {
    w.RequireSize(1);
    return ExpectUrlLine{w.Name(0, "ADDRESS")};
}
ScenarioCommand ParseExpectQuality(ScenarioWords& w) {
    if (w.Size() < 1) w.RequireSize(1, 2);
    return ExpectQualityLine{w.CheckValue(0, {.numeric = true, .whole = true, .what = "N"})};
}
ScenarioCommand ParseExpectQuit(ScenarioWords& w) {
    w.RequireSize(0);
    return ExpectQuitLine{};
}
ScenarioCommand ParseKeep(ScenarioWords& w) {
    w.RequireSize(3);
    const std::string name = w.Name(0, "NAME");
    if (name.starts_with('$')) w.Fail("write the name without \"$\": keep " + name.substr(1) + " ...");
    const size_t source = w.Choice(1, {"pref", "field"}, "what to keep");
    // Choice compares text and ignores quotes, so quoting has to be refused separately.
    if (w[1].quoted) w.Fail("expected pref or field unquoted");
    ScenarioCommand line = source == 0 ? ScenarioCommand{KeepPrefLine{name, w.Name(2, "KEY")}}
                                       : ScenarioCommand{KeepFieldLine{name, w.Path(2)}};
    // Done last, after the key or path has been read: a keep line that fails does not make its
    // name known to later lines.
    w.Keep(name);
    return line;
}

}  // namespace

// The language's forms. The last flag marks the lines of the device and the outside world, which
// may stand anywhere (before `start` they set what the game finds); every other line needs the
// running game.
const std::vector<ScenarioForm>& ScenarioForms() {
    // Each entry gives the fixed words, the arguments for the usage text, whether it is a check
    // (which allows within S) and the handler. Every form needs at least one fixed word, since
    // UnknownForm reads the first. The table is built once, at the first call, so pointers to its
    // entries stay valid.
    static const std::vector<ScenarioForm> forms = {
        {{"start"}, "", false, ParseStart},
        {{"restart"}, "", false, ParseRestart},
        {{"kill"}, "", false, ParseKill},
        {{"load"}, "SCENE", false, ParseLoad},

        {{"wait"}, "S", false, ParseWait},
        {{"frames"}, "N", false, ParseFrames},

        {{"set", "online"}, "true|false", false, ParseSetOnline, true},
        {{"set", "reachability"}, "none|carrier|local", false, ParseSetReachability, true},
        {{"set", "clock"}, "YYYY-MM-DDTHH:MM:SS", false, ParseSetClock, true},
        {{"set", "memory-mb"}, "N", false, ParseSetMemory, true},
        {{"set", "pref"}, "KEY int|float|string VALUE", false, ParseSetPref, true},
        {{"set", "field"}, "PATH VALUE", false, ParseSetField},
        {{"focus"}, "false|true", false, ParseFocus, true},
        {{"remote"}, "KEY VALUE|absent", false, ParseRemote, true},
        {{"remote", "clear"}, "", false, ParseRemoteClear, true},
        {{"remote", "unreachable"}, "", false, ParseRemoteUnreachable, true},
        {{"ads", "fill"}, "FORMAT P [NETWORK]", false, ParseAdsFill, true},
        {{"ads", "fail-next"}, "FORMAT CODE [NETWORK]", false, ParseAdsFailNext, true},
        {{"ads", "show-fails-next"}, "FORMAT CODE [NETWORK]", false, ParseAdsShowFailsNext, true},
        {{"ads", "latency"}, "FORMAT S [NETWORK]", false, ParseAdsLatency, true},
        {{"ads", "length"}, "S", false, ParseAdsLength, true},
        {{"ads", "close"}, "", false, ParseAdsClose, true},

        {{"press"}, "Type.Method [ARG]", false, ParsePress},
        {{"press", "field"}, "PATH", false, ParsePressField},
        {{"call"}, "Type.Method|Type#N.Method [ARG...]", false, ParseCall},
        {{"teleport"}, "X Y Z|Type|Type#N|tag:TAG|tag:TAG#N|PATH", false, ParseTeleport},
        {{"axis"}, "NAME VALUE", false, ParseAxis},
        {{"button"}, "NAME down|up", false, ParseButton},
        {{"touch"}, "X Y|PATH", false, ParseTouch},
        {{"key"}, "NAME", false, ParseKey},
        {{"touch-world"}, "X Y Z|PATH", false, ParseTouchWorld},
        {{"screenshot"}, "FILE", false, ParseScreenshot},

        {{"expect", "scene"}, "NAME", true, ParseExpectScene},
        {{"expect", "not", "scene"}, "NAME", true, ParseExpectNotScene},
        {{"expect", "pref"}, "KEY [OPERATOR] VALUE|absent", true, ParseExpectPref},
        {{"expect", "text"}, "TEXT", true, ParseExpectText},
        {{"expect", "no", "text"}, "TEXT", true, ParseExpectNoText},
        {{"expect", "log"}, "TEXT [times N]", true, ParseExpectLog},
        {{"expect", "no", "log"}, "TEXT", true, ParseExpectNoLog},
        {{"expect", "field"}, "PATH [OPERATOR] VALUE", true, ParseExpectField},
        {{"expect", "count"}, "Type [OPERATOR] N", true, ParseExpectCount},
        {{"expect", "timescale"}, "[OPERATOR] VALUE", true, ParseExpectTimescale},
        {{"mark"}, "", false, ParseMark},
        {{"expect", "event"}, "NAME [PARAM=VALUE...] [times N]", true, ParseExpectEvent},
        {{"expect", "no", "event"}, "NAME", true, ParseExpectNoEvent},
        {{"expect", "attribution"}, "[PARAM=VALUE...] [times N]", true, ParseExpectAttribution},
        {{"expect", "played"}, "PATH [times N]", true, ParseExpectPlayed},
        {{"expect", "not", "played"}, "PATH", true, ParseExpectNotPlayed},
        {{"expect", "url"}, "ADDRESS", true, ParseExpectUrl},
        {{"expect", "quality"}, "[OPERATOR] N", true, ParseExpectQuality},
        {{"expect", "quit"}, "", true, ParseExpectQuit},
        {{"keep"}, "NAME pref KEY|NAME field PATH", false, ParseKeep},
    };
    return forms;
}

// ---------------------------------------------------------------------------------------------
// Lines and files

namespace {

// Matches a prefix only; the words after it are the arguments. Several forms can match one line,
// such as "press" and "press field", and ParseLine chooses between them.
bool Matches(const ScenarioForm& form, const std::vector<ScenarioToken>& words) {
    if (words.size() < form.words.size()) return false;
    for (size_t i = 0; i < form.words.size(); ++i)
        if (words[i].quoted || words[i].text != form.words[i]) return false;
    return true;
}

// The message for a line whose leading words match no form.
std::string UnknownForm(const std::vector<ScenarioToken>& words) {
    const auto& forms = ScenarioForms();
    const std::string& first = words[0].text;
    // The forms that share the first word. Only set, ads and expect arrive here with a non-empty
    // family, because every other first word is also a form by itself and would have matched.
    std::vector<const ScenarioForm*> family;
    for (const auto& form : forms)
        if (form.words[0] == first) family.push_back(&form);

    if (family.empty()) {
        std::vector<std::string> commands;
        for (const auto& form : forms) commands.push_back(form.words[0]);
        return "unknown command " + Quoted(first) + DidYouMean(NearestNames(first, commands));
    }

    // Compare what was written with each form of the family, over as many words as the form has.
    struct Scored {
        Closeness closeness;
        std::string usage;
    };
    std::vector<Scored> scored;
    std::vector<std::string> all;
    for (const ScenarioForm* form : family) {
        // Lists the whole family for the last message, used when nothing is close enough to
        // suggest.
        all.push_back(Join(form->words));
        // The first word is equal throughout the family and is left out, as it would make every
        // form look closer than it is.
        std::vector<std::string> written, wanted(form->words.begin() + 1, form->words.end());
        // Stops at the form's length so that arguments are not compared: "expect filed Shop.x 3"
        // is tested against "expect field" as "filed" against "field", one swap, and is suggested.
        // With "expect" alone nothing is written, and CloseTo rejects every form.
        for (size_t i = 1; i < form->words.size() && i < words.size(); ++i) written.push_back(words[i].text);
        if (auto closeness = CloseTo(Join(written), Join(wanted))) scored.push_back({*closeness, Join(form->words)});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.closeness.folded != b.closeness.folded ? a.closeness.folded < b.closeness.folded
                                                        : a.closeness.exact < b.closeness.exact;
    });
    std::vector<std::string> near;
    for (size_t i = 0; i < scored.size() && i < 3; ++i) near.push_back(scored[i].usage);
    // The message quotes no more words than the longest form of the family has, which leaves most
    // arguments out.
    size_t longest = 0;
    for (const ScenarioForm* form : family) longest = std::max(longest, form->words.size());
    std::vector<std::string> shown;
    for (size_t i = 0; i < words.size() && i < longest; ++i) shown.push_back(words[i].text);
    const std::string written = Join(shown);
    if (!near.empty()) return "unknown line " + Quoted(written) + DidYouMean(near);
    return "unknown line " + Quoted(written) + "; the " + first + " lines are: " + Join(all, ", ");
}

// Parses one non-blank line; throws ScenarioSyntaxError when it does not read.
ScenarioLine ParseLine(const std::vector<ScenarioToken>& words, ScenarioParseState& state) {
    auto fail = [](const std::string& message) { throw ScenarioSyntaxError(message); };
    // Reads the first word without a test, so the caller must skip blank lines.
    if (words[0].quoted) fail("a command word is never quoted");
    const ScenarioForm* chosen = nullptr;
    // The form with the most words wins, so "press field a.b" is read as "press field" and not as
    // "press" with two arguments, whatever the order of the table.
    for (const auto& form : ScenarioForms())
        if (Matches(form, words) && (!chosen || form.words.size() > chosen->words.size())) chosen = &form;
    if (!chosen) fail(UnknownForm(words));

    ScenarioLine line;
    line.form = Join(chosen->words);
    line.anywhere = chosen->anywhere;
    const std::string usage = chosen->Usage();
    std::vector<ScenarioToken> rest(words.begin() + static_cast<std::ptrdiff_t>(chosen->words.size()), words.end());
    auto keyword = [&](size_t i, std::string_view word) {
        return i < rest.size() && !rest[i].quoted && rest[i].text == word;
    };
    const size_t n = rest.size();
    const bool endsWithin = n >= 2 && keyword(n - 2, "within");
    if (chosen->check) {
        if (n >= 1 && keyword(n - 1, "within")) fail("within must be followed by S");
        if (endsWithin) {
            // A one-word ScenarioWords is made just to use the checks and messages of Seconds. For
            // "Go" within 2.5 the line gets 2.5 and only "Go" is left for the handler.
            line.within = ScenarioWords({rest[n - 1]}, usage, state).Seconds(0, "S");
            rest.resize(n - 2);
        }
        // Finds a within that is followed by more than its number. The last remaining word is not
        // looked at, so "expect text within within 3" still checks for the text "within".
        for (size_t i = 0; i + 1 < rest.size(); ++i)
            if (keyword(i, "within")) fail("within S must end the line");
    }
    ScenarioWords arguments(std::move(rest), usage, state);
    try {
        line.command = chosen->parse(arguments);
    } catch (const ScenarioSyntaxError& error) {
        // Replaces the handler's message only when the handler failed: "wait 1 within 2" gets this
        // clearer reason instead of the usage. A form that can take the words as arguments, such
        // as call, still reads them.
        if (!chosen->check && endsWithin) fail("only a check (expect ...) may end with within S");
        throw;
    }
    return line;
}

}  // namespace

ScenarioParseResult ParseScenario(const std::string& fileName, const std::string& text) {
    ScenarioParseResult result;
    result.file = fileName;
    // Lives as long as the file, so a name kept on one line is known on the later ones and not in
    // other files.
    ScenarioParseState state;
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark
    // Blank and comment lines count too, so the numbers match an editor's. A newline at the very
    // end starts no further line.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        std::string_view source = rest.substr(0, end);
        // The last line may have no newline. Then npos + 1 would wrap to 0, nothing would be
        // removed and the loop would never end.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Removes the carriage return of a Windows line end, which the tokenizer would otherwise
        // report as control character 0x0D.
        if (source.ends_with('\r')) source.remove_suffix(1);

        auto fail = [&](std::string message) {
            result.errors.push_back({fileName, number, std::move(message), std::string(source)});
        };
        auto words = TokenizeScenarioLine(source);
        if (!words) {
            fail(words.error);
            continue;
        }
        if (words.value->empty()) continue;
        try {
            ScenarioLine line = ParseLine(*words.value, state);
            // ParseLine sees only the words, so the position and the full source, comment
            // included, are added here. The source is copied because the view points into text,
            // which the result may outlive.
            line.line = number;
            line.source = std::string(source);
            result.lines.push_back(std::move(line));
        } catch (const ScenarioSyntaxError& error) {
            fail(error.what());
        } catch (const std::exception& error) {  // a handler's slip must not take the host down
            fail(std::string("cannot parse this line: ") + error.what());
        }
    }
    return result;
}

ScenarioParseResult ParseScenarioFile(const std::string& path) {
    auto cannotRead = [&](int error) {
        ScenarioParseResult result;
        result.file = path;
        result.errors.push_back({path, 0, "cannot read file: " + std::string(std::strerror(error)), ""});
        return result;
    };
    // Binary mode leaves line ends untouched for ParseScenario. The file is closed on every
    // return, and a null pointer is not passed to fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return cannotRead(errno);
    std::string text;
    char buffer[1 << 14];
    while (true) {
        const size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, read);
        // A short read means the end of the file or an error; only ferror below tells which.
        if (read < sizeof buffer) break;
    }
    // A file can open and still fail to read, as a directory does on Linux. The part read so far
    // is then dropped, and EIO stands in when errno gives no reason.
    if (std::ferror(file.get())) return cannotRead(errno != 0 ? errno : EIO);
    return ParseScenario(path, text);
}
