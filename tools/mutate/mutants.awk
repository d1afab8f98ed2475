# Writes the mutants of one C++ source, one a line, tab-separated: path, line number, kind, the
# line as it is, the line as the mutant has it. Run as: awk -v path=FILE -f mutants.awk FILE.
# Only code is mutated: not comments, preprocessor lines, or the inside of literals.
function emit(kind, mutated) {
    if (mutated != $0) printf "%s\t%d\t%s\t%s\t%s\n", path, FNR, kind, $0, mutated
}

# code[i] is 1 where character i of the line is code, outside literals and comments.
function mask(line,    i, c, quote, n) {
    n = length(line); quote = ""
    for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (quote != "") {
            code[i] = 0
            if (c == "\\") { code[i + 1] = 0; i++; continue }
            if (c == quote) quote = ""
            continue
        }
        if (c == "/" && substr(line, i + 1, 1) == "/") {
            for (; i <= n; i++) code[i] = 0
            break
        }
        if (c == "\"" || c == "'") { quote = c; code[i] = 0; continue }
        code[i] = 1
    }
    return n
}

function is_code(from, width,    k) {
    for (k = from; k < from + width; k++) if (!code[k]) return 0
    return 1
}

# Every code occurrence of `text` becomes `replacement`.
function swap(kind, text, replacement,    at, offset, rest, pos) {
    offset = 0; rest = $0
    while ((pos = index(rest, text)) > 0) {
        at = offset + pos
        if (is_code(at, length(text))) {
            emit(kind, substr($0, 1, at - 1) replacement substr($0, at + length(text)))
        }
        offset = at; rest = substr($0, at + 1)
    }
}

function word_char(c) { return c ~ /[A-Za-z0-9_]/ }

# Decimal literals, suffix kept, as one more; true and false the other way.
function constants(n,    i, j, c, before, number) {
    for (i = 1; i <= n; i++) {
        c = substr($0, i, 1)
        if (!code[i] || c !~ /[0-9]/) continue
        before = i > 1 ? substr($0, i - 1, 1) : " "
        if (word_char(before) || before == ".") { while (i <= n && word_char(substr($0, i, 1))) i++; continue }
        j = i
        while (j <= n && substr($0, j, 1) ~ /[0-9]/) j++
        if (substr($0, j, 1) ~ /[xXbB.]/ && substr($0, i, j - i) == "0") { i = j; continue }
        if (substr($0, j, 1) == ".") { i = j; continue }
        number = substr($0, i, j - i)
        emit("constant", substr($0, 1, i - 1) (number + 1) substr($0, j))
        i = j - 1
    }
    swap("boolean", "true", "false")
    swap("boolean", "false", "true")
}

# The condition of an if or while on one line, negated.
function negations(n,    keyword, at, pos, depth, k, c, rest, offset) {
    split("if (|while (", keywords, "|")
    for (keyword in keywords) {
        offset = 0; rest = $0
        while ((pos = index(rest, keywords[keyword])) > 0) {
            at = offset + pos + length(keywords[keyword]) - 1  # the opening parenthesis
            offset = at; rest = substr($0, at + 1)
            if (!is_code(at, 1) || (at > length(keywords[keyword]) && word_char(substr($0, at - length(keywords[keyword]), 1)))) continue
            depth = 0
            for (k = at; k <= n; k++) {
                c = substr($0, k, 1)
                if (!code[k]) continue
                if (c == "(") depth++
                if (c == ")" && --depth == 0) break
            }
            if (k > n) continue
            emit("negation", substr($0, 1, at) "!(" substr($0, at + 1, k - at - 1) ")" substr($0, k))
        }
    }
}

# A one-line statement that is an expression (a call, an assignment, a step), gone.
function drops(    body) {
    body = $0
    sub(/^ +/, "", body)
    if (body ~ /^(return|case|default|else|do|if|for|while|switch)[ (;:]/) return
    if (body !~ /;$/ || body ~ /[{}]/) return
    if (body ~ /^(break|continue);$/ ||
        body ~ /^(\+\+|--)?[A-Za-z_][A-Za-z0-9_:.>\[\]-]*(\(|\+\+;|--;| = | \+= | -= | \|= | &= )/ ||
        body ~ /^\*[A-Za-z_]/) {
        if (gsub(/\(/, "(", body) == gsub(/\)/, ")", body)) emit("statement", "")
    }
}

/^[ \t]*(\/\/|#)/ { next }
/static_assert/ { next }
{
    n = mask($0)
    swap("relational", " <= ", " < ")
    swap("relational", " >= ", " > ")
    swap("relational", " < ", " <= ")
    swap("relational", " > ", " >= ")
    swap("relational", " == ", " != ")
    swap("relational", " != ", " == ")
    swap("logical", " && ", " || ")
    swap("logical", " || ", " && ")
    constants(n)
    negations(n)
    drops()
    delete code
}
