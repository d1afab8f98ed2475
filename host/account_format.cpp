// Both forms are built from the same facts of each step, so that the two never tell
// different stories.
#include "host/account_format.h"

#include <cwchar>

#include "rules/compound/stream_name_search.h"
#include "rules/head/signature_tables.h"
#include "rules/listing/listing_name.h"
#include "rules/path_limits.h"

namespace vextor::scan {

namespace {

// Texts from files and names are quoted as a JSON record quotes its path, in both forms, so
// that a byte that is not UTF-8 reads \xHH; none of them has a backslash as a separator.
std::wstring Quote(const std::wstring& text) { return JsonName(text, true); }

std::wstring Number(std::size_t value) { return std::to_wstring(value); }

// Both arguments are built before the call, whatever `present` says, so a caller must pass an
// expression that is valid even when the member is to read null.
std::wstring JsonOrNull(bool present, const std::wstring& json) { return present ? json : L"null"; }

// Slugs for JSON; the text form says the same in words.
const wchar_t* TableSlug(rules::HeadSource source) {
    // Nothing leaves the switch and gives a null pointer, which HeadJson turns into a JSON null.
    // HeadText handles that source before it asks for a slug.
    switch (source) {
        case rules::HeadSource::ImageRow:
            return L"image";
        case rules::HeadSource::PdfRow:
            return L"pdf";
        case rules::HeadSource::MainRow:
            return L"main";
        case rules::HeadSource::Executable:
            return L"executable";
        case rules::HeadSource::Nothing:
            break;
    }
    return nullptr;
}

// The image and PDF kinds are narrow and get widened; a main row's label is wide already. For
// image and main rows `row` is an index into the table that `source` names, so the two belong
// together. A source without a table gives an empty label.
std::wstring RowLabel(const rules::HeadVerdict& verdict) {
    switch (verdict.source) {
        case rules::HeadSource::ImageRow:
            return WidenAscii(rules::kImageSignatures[verdict.row].kind);
        case rules::HeadSource::PdfRow:
            return WidenAscii(rules::kPdfSignature.kind);
        case rules::HeadSource::MainRow:
            return rules::kMainSignatures[verdict.row].label;
        default:
            return L"";
    }
}

bool HasRow(const rules::HeadVerdict& verdict) { return verdict.row != rules::kNoRow; }

// A default keeps this building when a first-entry rule is added; it is then told as "other".
const wchar_t* RuleSlug(rules::PackageHead rule) {
    switch (rule) {
        case rules::PackageHead::NotAPackage:
            return L"not-a-package";
        case rules::PackageHead::ContentTypesFirst:
            return L"content-types-first";
        case rules::PackageHead::PackageFolderFirst:
            return L"package-folder-first";
        default:
            return L"other";
    }
}

struct WalkWords {
    WalkState state;
    const wchar_t* slug;
    const wchar_t* text;
};

// The slug goes to JSON, the other words to the text form. A state added without a row here would
// be told in the words of the first row, the fallback of WordsFor.
constexpr WalkWords kWalkWords[] = {
    {WalkState::NotAPackage, L"not-a-package", L"no walk for an archive that is no package"},
    {WalkState::Ran, L"ran", L"walked"},
    {WalkState::ArchiveGone, L"archive-gone", L"the archive is gone"},
    {WalkState::PathTooLong, L"path-too-long", L"the path is too long for a listing beside it"},
    {WalkState::ListingNameTaken, L"listing-name-taken", L"the listing's name is taken"},
    {WalkState::ArchiveCannotBeOpened, L"archive-cannot-be-opened",
     L"the archive cannot be opened"},
    {WalkState::ArchiveOverLimit, L"archive-over-limit", L"the archive is over the limit"},
    {WalkState::ArchiveCannotBeRead, L"archive-cannot-be-read", L"the archive cannot be read"},
    {WalkState::FolderRefusesListing, L"folder-refuses-listing", L"the folder refuses the listing"},
};

const WalkWords& WordsFor(WalkState state) {
    for (const WalkWords& words : kWalkWords) {
        if (words.state == state) return words;
    }
    return kWalkWords[0];
}

std::wstring Hex(const unsigned char* bytes, std::size_t count) {
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) {
        // Two digits and the terminator fit, as an unsigned byte prints at most FF. The bytes 0x0A
        // and 0xFF give "0A FF".
        wchar_t pair[4];
        std::swprintf(pair, 4, L"%02X", bytes[i]);
        if (i > 0) text += L' ';
        text += pair;
    }
    return text;
}

// The smaller of the text's length and the array's size, so that Hex does not read past `mark`.
std::size_t MarkBytes(const ExtensionAccount& extension) {
    return extension.textBytes < sizeof extension.mark ? extension.textBytes
                                                       : sizeof extension.mark;
}

// `names` is a set of bits, and the list follows the order of kStreamNames, not the order of
// finding. Each name is quoted, so that with a comma as separator the list can stand directly
// between the brackets of a JSON array; no bits give an empty list.
std::wstring StreamList(unsigned names, const wchar_t* separator) {
    std::wstring list;
    for (const rules::StreamName& name : rules::kStreamNames) {
        if ((names & name.bit) == 0) continue;
        if (!list.empty()) list += separator;
        list += Quote(WidenAscii(name.text));
    }
    return list;
}

const wchar_t* DeciderSlug(Decider decider) {
    switch (decider) {
        case Decider::PathLength:
            return L"path-length";
        case Decider::Extension:
            return L"extension";
        case Decider::Content:
            break;
    }
    return L"content";
}

std::wstring ExtensionText(const ExtensionAccount& extension) {
    std::wstring text =
        (extension.found ? L"extension " + Quote(extension.extension) : L"no extension") + L" " +
        std::to_wstring(extension.code);
    if (!extension.isText) return text;
    // A text too short to fill `mark` is told by its byte count alone, where ExtensionJson still
    // lists the bytes there are.
    return text + (MarkBytes(extension) < sizeof extension.mark
                       ? L", " + Number(extension.textBytes) + L" bytes"
                       : L", first bytes " + Hex(extension.mark, sizeof extension.mark));
}

std::wstring HeadText(const HeadAccount& head) {
    std::wstring text = L"head of " + Number(head.bytes) + L" bytes";
    if (head.bytes == 0) return text;
    const rules::HeadVerdict& verdict = head.verdict;
    switch (verdict.source) {
        case rules::HeadSource::Nothing:
            return text + L": no row";
        case rules::HeadSource::Executable:
            return text + L": executable header";
        case rules::HeadSource::PdfRow:
            return text + L": PDF row " + Quote(RowLabel(verdict));
        default:
            // Image and main rows come here. Rows are indexed from 0 and told from 1, so index 0
            // of the main table reads "main row 1" before its label. A new source that reaches
            // this default needs a slug in TableSlug, as a null pointer must not be appended.
            return text + L": " + TableSlug(verdict.source) + L" row " + Number(verdict.row + 1) +
                   L" " + Quote(RowLabel(verdict));
    }
}

std::wstring CompoundText(const CompoundAccount& compound) {
    if (!compound.read) return L"compound document not read";
    const std::wstring in = L" in " + Number(compound.bytesSearched) + L" bytes";
    if (compound.namesFound == 0) return L"no stream name" + in;
    return L"streams " + StreamList(compound.namesFound, L" ") + in;
}

// The numbers behind the two limits a walk can meet.
std::wstring LimitText(const PackageAccount& package, std::size_t pathUnits) {
    // sizeof counts the terminator, so ".log" gives 5 - 1 = 4 units, which the longest path told
    // below leaves free.
    constexpr std::size_t kSuffixUnits = sizeof ".log" - 1;
    switch (package.walk) {
        case WalkState::PathTooLong:
            return L" (" + Number(pathUnits) + L" units; " +
                   Number(rules::kListingNameUnits - 1 - kSuffixUnits) + L" at most)";
        case WalkState::ArchiveOverLimit:
            return L" (" + std::to_wstring(package.archiveBytes) + L" bytes; " +
                   Number(rules::kMaxArchiveBytes) + L" at most)";
        default:
            return L"";
    }
}

std::wstring PackageText(const PackageAccount& package, std::size_t pathUnits) {
    std::wstring rule = RuleSlug(package.rule);
    // The text form reuses the JSON slug with spaces for hyphens: "content-types-first" reads
    // "content types first".
    for (wchar_t& unit : rule) {
        if (unit == L'-') unit = L' ';
    }
    std::wstring text = L"first entry " + Quote(package.firstEntry) + L": " + rule;
    if (package.walk == WalkState::NotAPackage) return text;
    // NotAPackage has returned by now, so a state other than Ran means a package whose walk did
    // not take place; the reason is told, with numbers where LimitText has them.
    if (package.walk != WalkState::Ran)
        return text + L"; not walked: " + WordsFor(package.walk).text +
               LimitText(package, pathUnits);
    text += L"; walked: " + Number(package.lines) + L" lines";
    if (package.leadingVotes.empty()) return text + L"; no folder elected";
    text += L"; votes";
    for (std::size_t i = 0; i < package.leadingVotes.size(); ++i) {
        text += (i == 0 ? L" " : L", ") + Quote(package.leadingVotes[i].name) + L" " +
                Number(package.leadingVotes[i].count);
    }
    // The elected folder is read from the front of leadingVotes, here and in PackageJson, so the
    // list must arrive with the winner first.
    text += L" of " + Number(package.candidates) + L" candidates; elected " +
            Quote(package.leadingVotes.front().name);
    return text;
}

std::wstring DecisionText(const DecisionAccount& account) {
    const std::wstring code = std::to_wstring(account.code);
    switch (account.decidedBy) {
        case Decider::PathLength:
            return L"path length decides " + code + L" (" + Number(account.pathUnits) +
                   L" units; the limit is " + Number(rules::kPathBufferUnits - 1) + L")";
        // A head in the account shows that the content was looked at without settling the code;
        // with no head the extension decided alone.
        case Decider::Extension:
            return account.head ? L"content undecided, extension decides " + code
                                : L"extension decides " + code;
        case Decider::Content:
            break;
    }
    return L"content decides " + code;
}

std::wstring ExtensionJson(const ExtensionAccount& extension) {
    return L"{\"text\":" + JsonOrNull(extension.found, Quote(extension.extension)) + L",\"code\":" +
           std::to_wstring(extension.code) + L",\"first_bytes\":" +
           JsonOrNull(extension.isText, Quote(Hex(extension.mark, MarkBytes(extension)))) + L"}";
}

std::wstring HeadJson(const HeadAccount& head) {
    const rules::HeadVerdict& verdict = head.verdict;
    // Null for an empty head as well as for a source without a slug. Quote's argument below is
    // built either way, so it falls back to an empty text: a wstring must not be made from a null
    // pointer.
    const wchar_t* table = head.bytes > 0 ? TableSlug(verdict.source) : nullptr;
    return L"{\"bytes\":" + Number(head.bytes) + L",\"table\":" +
           JsonOrNull(table != nullptr, Quote(table != nullptr ? table : L"")) + L",\"row\":" +
           JsonOrNull(HasRow(verdict), Number(verdict.row + 1)) + L",\"label\":" +
           JsonOrNull(HasRow(verdict), Quote(RowLabel(verdict))) + L"}";
}

std::wstring CompoundJson(const CompoundAccount& compound) {
    return L"{\"read\":" + std::wstring(compound.read ? L"true" : L"false") +
           L",\"bytes_searched\":" + Number(compound.bytesSearched) + L",\"streams\":[" +
           StreamList(compound.namesFound, L",") + L"],\"code\":" + std::to_wstring(compound.code) +
           L"}";
}

std::wstring PackageJson(const PackageAccount& package) {
    std::wstring votes;
    for (const FolderVotes& vote : package.leadingVotes) {
        if (!votes.empty()) votes += L",";
        votes += L"{\"folder\":" + Quote(vote.name) + L",\"count\":" + Number(vote.count) + L"}";
    }
    const bool walked = package.walk == WalkState::Ran;
    // A negative archiveBytes reads null. The elected name has a conditional of its own because
    // JsonOrNull's argument is evaluated in any case, and front() must not be called on an empty
    // vector.
    return L"{\"first_entry\":" + Quote(package.firstEntry) + L",\"rule\":\"" +
           RuleSlug(package.rule) + L"\",\"walk\":\"" + WordsFor(package.walk).slug +
           L"\",\"lines\":" + JsonOrNull(walked, Number(package.lines)) + L",\"archive_bytes\":" +
           JsonOrNull(package.archiveBytes >= 0, std::to_wstring(package.archiveBytes)) +
           L",\"candidates\":" + Number(package.candidates) + L",\"votes\":[" + votes +
           L"],\"elected\":" +
           JsonOrNull(package.elected,
                      package.elected ? Quote(package.leadingVotes.front().name) : std::wstring()) +
           L",\"code\":" + std::to_wstring(package.code) + L"}";
}

}  // namespace

std::wstring AccountText(const DecisionAccount& account) {
    // Each step that is present adds its text and a closing "; ", and the decision comes last
    // without one. When the path length decided, the account is "why: " and the decision alone.
    std::wstring text = L"why: ";
    if (account.decidedBy != Decider::PathLength) {
        text += ExtensionText(account.extension) + L"; ";
        if (account.head) text += HeadText(*account.head) + L"; ";
        if (account.compound) text += CompoundText(*account.compound) + L"; ";
        if (account.package) text += PackageText(*account.package, account.pathUnits) + L"; ";
    }
    return text + DecisionText(account);
}

std::wstring AccountJson(const DecisionAccount& account) {
    // When the path length decided, `extension` reads null. The optional steps are dereferenced
    // only under a conditional, since JsonOrNull does not keep its argument from being evaluated.
    const bool looked = account.decidedBy != Decider::PathLength;
    return L"{\"path_units\":" + Number(account.pathUnits) + L",\"extension\":" +
           JsonOrNull(looked, ExtensionJson(account.extension)) + L",\"head\":" +
           JsonOrNull(account.head.has_value(), account.head ? HeadJson(*account.head) : L"") +
           L",\"compound\":" +
           JsonOrNull(account.compound.has_value(),
                      account.compound ? CompoundJson(*account.compound) : L"") +
           L",\"package\":" +
           JsonOrNull(account.package.has_value(),
                      account.package ? PackageJson(*account.package) : L"") +
           L",\"content_code\":" +
           JsonOrNull(account.head.has_value(), std::to_wstring(account.contentCode)) +
           L",\"decided_by\":\"" + DeciderSlug(account.decidedBy) + L"\",\"code\":" +
           std::to_wstring(account.code) + L"}";
}

// WithAccount must get the same form, since it inserts this result as it stands.
std::wstring FormatAccount(const RecordForm& form, const DecisionAccount& account) {
    return form.json ? AccountJson(account) : AccountText(account);
}

std::wstring WithAccount(const RecordForm& form, const std::wstring& record,
                         const std::wstring& formattedAccount) {
    // A record ends with its end unit, and a JSON record's object closes just before it.
    const std::size_t end = record.empty() ? 0 : record.size() - 1;
    // For {"a":1} and a line end, `end` is 7 and the brace is found at 6, so the result is
    // {"a":1,"why":...} and the line end. The comma counts on the object having a member already.
    // A record without a brace comes back unchanged.
    if (form.json) {
        const std::size_t close = record.rfind(L'}', end);
        if (close == std::wstring::npos) return record;
        return record.substr(0, close) + L",\"why\":" + formattedAccount + record.substr(close);
    }
    // For "ab" and a line end, `end` is 2: the tab and the account go in after "ab", and the line
    // end stays last. An empty record becomes just the tab and the account.
    return record.substr(0, end) + L"\t" + formattedAccount + record.substr(end);
}

}  // namespace vextor::scan
