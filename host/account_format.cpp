// Both forms are built from the same facts of each step, so that the two never tell
// different stories; the text form says in words what the JSON form gives as slugs.
#include "host/account_format.h"

#include <cwchar>

namespace vextor::scan {

namespace {

using detect::CompoundStep;
using detect::Decider;
using detect::ExtensionStep;
using detect::HeadStep;
using detect::PackageStep;
using detect::WalkState;

// Texts from files and names are quoted as a JSON record quotes its path, in both forms, so
// that a byte that is not UTF-8 reads \xHH; none of them has a backslash as a separator.
std::wstring Quote(const std::wstring& text) { return JsonName(text, true); }

std::wstring Number(std::size_t value) { return std::to_wstring(value); }

// Both arguments are built before the call, whatever `present` says, so a caller must pass an
// expression that is valid even when the member is to read null.
std::wstring JsonOrNull(bool present, const std::wstring& json) { return present ? json : L"null"; }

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

// Slugs for JSON.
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

bool HasRow(const rules::HeadVerdict& verdict) { return verdict.row != rules::kNoRow; }

// The label of the row that matched and the bytes it compared at the file's start.
struct Signature {
    std::wstring label;
    std::wstring bytes;
};

Signature SignatureOf(const rules::HeadVerdict& verdict) {
    switch (verdict.source) {
        case rules::HeadSource::ImageRow: {
            const rules::LeadingSignature& row = rules::kImageSignatures[verdict.row];
            return {WidenAscii(row.kind), Hex(row.signature, row.length)};
        }
        case rules::HeadSource::PdfRow:
            return {WidenAscii(rules::kPdfSignature.kind),
                    Hex(rules::kPdfSignature.signature, rules::kPdfSignature.length)};
        case rules::HeadSource::MainRow: {
            const rules::LabelledSignature& row = rules::kMainSignatures[verdict.row];
            return {row.label, Hex(row.signature, row.length)};
        }
        default:
            return {};
    }
}

// The names the compound-document search looks for are the first units of these: the
// document's characteristic streams, and one property that the WPS suite writes into its
// "\x05DocumentSummaryInformation" stream.
struct WholeName {
    rules::StreamNameBit bit;
    const wchar_t* name;
    const wchar_t* kind;  // "stream" or "property"
};

constexpr WholeName kWholeNames[] = {
    {rules::kKsoProductBit, L"KSOProductBuildVer", L"property"},
    {rules::kWordDocumentBit, L"WordDocument", L"stream"},
    {rules::kEtExtDataBit, L"ETExtData", L"stream"},
    {rules::kWorkbookBit, L"Workbook", L"stream"},
    {rules::kPointDocumentBit, L"PowerPoint Document", L"stream"},
    {rules::kEncryptedPackageBit, L"EncryptedPackage", L"stream"},
};

const WholeName& WholeNameOf(rules::StreamNameBit bit) {
    for (const WholeName& whole : kWholeNames) {
        if (whole.bit == bit) return whole;
    }
    return kWholeNames[0];
}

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

// Which first entry admitted the package, in words and as a slug; a default keeps this
// building when a first entry is added.
struct AdmissionWords {
    const wchar_t* slug;
    const wchar_t* text;
};

AdmissionWords AdmittedBy(rules::PackageFirstEntry entry) {
    switch (entry) {
        case rules::PackageFirstEntry::None:
            return {nullptr, nullptr};
        case rules::PackageFirstEntry::ContentTypes:
            return {L"content-types", L"a package's content types"};
        case rules::PackageFirstEntry::Relationships:
            return {L"relationships", L"a package's relationships folder"};
        case rules::PackageFirstEntry::Properties:
            return {L"properties", L"a package's properties folder"};
        case rules::PackageFirstEntry::PartFolder:
            return {L"part-folder", L"a folder of a package's parts"};
        case rules::PackageFirstEntry::CustomXml:
            return {L"custom-xml", L"Word's custom XML parts, which zip -r can take first"};
        case rules::PackageFirstEntry::Trash:
            return {L"trash", L"parts Word no longer references, which it can put first"};
        default:
            return {L"other", L"a package's own folder"};
    }
}

// "3 lines left out of the vote (2 under [trash], 1 file at the root)"; empty for none.
std::wstring LeftOutText(const rules::LinesLeftOut& leftOut) {
    if (leftOut.Total() == 0) return L"";
    std::wstring why;
    const auto add = [&why](std::size_t count, const wchar_t* one, const wchar_t* many) {
        if (count == 0) return;
        if (!why.empty()) why += L", ";
        why += std::to_wstring(count) + L" " + (count == 1 ? one : many);
    };
    add(leftOut.finderFolder, L"under __MACOSX", L"under __MACOSX");
    add(leftOut.trash, L"under [trash]", L"under [trash]");
    add(leftOut.rootFile, L"file at the root", L"files at the root");
    return std::to_wstring(leftOut.Total()) +
           (leftOut.Total() == 1 ? L" line left out of the vote ("
                                 : L" lines left out of the vote (") +
           why + L")";
}

struct WalkWords {
    WalkState state;
    const wchar_t* slug;
    const wchar_t* text;
};

constexpr WalkWords kWalkWords[] = {
    {WalkState::NotAPackage, L"not-a-package", L"no walk for an archive that is no package"},
    {WalkState::Ran, L"ran", L"walked"},
    {WalkState::PathTooLong, L"path-too-long", L"the path is too long for a listing beside it"},
    {WalkState::ListingNameTaken, L"listing-name-taken", L"the listing's name is taken"},
    {WalkState::ArchiveGone, L"archive-gone", L"the archive is gone"},
    {WalkState::ArchiveCannotBeOpened, L"archive-cannot-be-opened",
     L"the archive cannot be opened"},
    {WalkState::ArchiveOverLimit, L"archive-over-limit", L"the archive is over the limit"},
    {WalkState::ArchiveCannotBeRead, L"archive-cannot-be-read", L"the archive cannot be read"},
    {WalkState::WalkerNotStarted, L"walker-not-started", L"the walk could not be started"},
    {WalkState::WalkEndUnseen, L"walk-end-unseen", L"the walk's end could not be seen"},
    {WalkState::WalkCutShort, L"walk-cut-short", L"the walk was cut short"},
    {WalkState::FolderRefusesListing, L"folder-refuses-listing", L"the folder refuses the listing"},
    {WalkState::ListingNotOnDisk, L"listing-not-on-disk",
     L"the listing's lines did not all reach the disk"},
    {WalkState::NoMemory, L"no-memory", L"no memory for the walk"},
};

const WalkWords& WordsFor(WalkState state) {
    for (const WalkWords& words : kWalkWords) {
        if (words.state == state) return words;
    }
    return kWalkWords[0];
}

std::size_t MarkBytes(const ExtensionStep& extension) {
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

std::wstring ExtensionText(const ExtensionStep& extension) {
    std::wstring text =
        (extension.found ? L"extension " + Quote(extension.extension) : L"no extension") +
        L" gives " + std::to_wstring(extension.code);
    if (!extension.isText) return text;
    return text + (MarkBytes(extension) < sizeof extension.mark
                       ? L" (the file has " + Number(extension.textBytes) + L" bytes)"
                       : L" (first bytes " + Hex(extension.mark, sizeof extension.mark) + L")");
}

std::wstring HeadText(const HeadStep& head) {
    if (head.bytes == 0) return L"empty file";
    const rules::HeadVerdict& verdict = head.verdict;
    switch (verdict.source) {
        case rules::HeadSource::Nothing:
            return L"no known signature in the first " + Number(head.bytes) + L" bytes";
        case rules::HeadSource::Executable:
            return L"a Windows executable (an \"MZ\" header that points to a \"PE\" header)";
        default: {
            const Signature signature = SignatureOf(verdict);
            // The main table's label for these bytes names a rule, not a format.
            const std::wstring what = verdict.kind == rules::HeadKind::CompoundDocument
                                          ? L"compound document signature"
                                          : L"signature " + Quote(signature.label);
            return what + L" (" + signature.bytes + L") at offset 0";
        }
    }
}

std::wstring CompoundText(const CompoundStep& compound) {
    if (!compound.read) return L"the compound document could not be read";
    const std::wstring searched = Number(compound.bytesSearched) + L" bytes searched";
    if (compound.namesFound == 0) return L"no known stream name (" + searched + L")";
    std::wstring text;
    for (std::size_t i = 0; i < rules::kStreamNameCount; ++i) {
        const rules::StreamName& name = rules::kStreamNames[i];
        if ((compound.namesFound & name.bit) == 0) continue;
        const WholeName& whole = WholeNameOf(name.bit);
        const std::wstring fragment = WidenAscii(name.text);
        if (!text.empty()) text += L", ";
        text += std::wstring(whole.kind == std::wstring(L"property") ? L"the property name "
                                                                     : L"the name ");
        text += fragment == whole.name ? Quote(fragment)
                                       : Quote(fragment + L"\u2026") + L" (" + whole.name + L")";
        text += L" found at byte " + Number(compound.firstAt[i]);
    }
    text += L" (" + searched + L")";
    return compound.encrypted ? L"an encrypted package: " + text : text;
}

// The numbers behind the two limits a walk can meet.
std::wstring LimitText(const PackageStep& package, std::size_t pathUnits) {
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

std::wstring PackageText(const PackageStep& package, std::size_t pathUnits) {
    const AdmissionWords admitted = AdmittedBy(package.admittedBy);
    std::wstring text =
        L"first local header: " + Quote(package.firstEntry) +
        (admitted.text != nullptr ? L" admits the package (" + std::wstring(admitted.text) + L")"
                                  : std::wstring(L" admits no package"));
    if (package.walk == WalkState::NotAPackage) return text;
    if (package.walk != WalkState::Ran)
        return text + L"; not walked: " + WordsFor(package.walk).text +
               LimitText(package, pathUnits);
    text += L"; listing: " + Number(package.lines) + L" file entries";
    if (package.folderEntries > 0) {
        text += L" (" + Number(package.folderEntries) + L" folder entries make no line)";
    }
    const std::wstring leftOut = LeftOutText(package.leftOut);
    if (!leftOut.empty()) text += L"; " + leftOut;
    if (package.leadingVotes.empty()) return text + L"; no top folder elected";
    text += L"; top folders";
    for (std::size_t i = 0; i < package.leadingVotes.size(); ++i) {
        text += (i == 0 ? L" " : L", ") + Quote(package.leadingVotes[i].name) + L" " +
                Number(package.leadingVotes[i].count);
    }
    text += L" of " + Number(package.candidates) + L"; " +
            (package.elected ? Quote(package.leadingVotes.front().name) + L" elected"
                             : std::wstring(L"none elected"));
    if (package.standardFolderElected) text += L"; a standard package folder elected: undecided";
    return text;
}

std::wstring DecisionText(const DecisionTrace& trace) {
    const std::wstring code = std::to_wstring(trace.code);
    switch (trace.decidedBy) {
        case Decider::PathLength:
            return L"path length decides " + code + L" (" + Number(trace.pathUnits) +
                   L" units; the limit is " + Number(component::kPathLimitUnits - 1) + L")";
        case Decider::Extension:
            return trace.head ? L"content undecided, extension decides " + code
                              : L"extension decides " + code;
        case Decider::Content:
            break;
    }
    if (trace.contentCode == FT_UNKNOWN) return L"no rule knows the content: " + code;
    return L"content decides " + code;
}

std::wstring ExtensionJson(const ExtensionStep& extension) {
    return L"{\"text\":" + JsonOrNull(extension.found, Quote(extension.extension)) + L",\"code\":" +
           std::to_wstring(extension.code) + L",\"first_bytes\":" +
           JsonOrNull(extension.isText, Quote(Hex(extension.mark, MarkBytes(extension)))) + L"}";
}

std::wstring HeadJson(const HeadStep& head) {
    const rules::HeadVerdict& verdict = head.verdict;
    const wchar_t* table = head.bytes > 0 ? TableSlug(verdict.source) : nullptr;
    const bool row = HasRow(verdict);
    const Signature signature = SignatureOf(verdict);
    return L"{\"bytes\":" + Number(head.bytes) + L",\"table\":" +
           JsonOrNull(table != nullptr, Quote(table != nullptr ? table : L"")) + L",\"row\":" +
           JsonOrNull(row, Number(verdict.row + 1)) + L",\"label\":" +
           JsonOrNull(row, Quote(signature.label)) + L",\"signature\":" +
           JsonOrNull(row, Quote(signature.bytes)) + L",\"offset\":" + JsonOrNull(row, L"0") + L"}";
}

std::wstring CompoundJson(const CompoundStep& compound) {
    std::wstring found;
    for (std::size_t i = 0; i < rules::kStreamNameCount; ++i) {
        const rules::StreamName& name = rules::kStreamNames[i];
        if ((compound.namesFound & name.bit) == 0) continue;
        const WholeName& whole = WholeNameOf(name.bit);
        if (!found.empty()) found += L",";
        found += L"{\"name\":" + Quote(WidenAscii(name.text)) + L",\"whole_name\":" +
                 Quote(whole.name) + L",\"kind\":\"" + whole.kind + L"\",\"offset\":" +
                 Number(compound.firstAt[i]) + L"}";
    }
    return L"{\"read\":" + std::wstring(compound.read ? L"true" : L"false") +
           L",\"bytes_searched\":" + Number(compound.bytesSearched) + L",\"streams\":[" +
           StreamList(compound.namesFound, L",") + L"],\"found\":[" + found + L"],\"encrypted\":" +
           (compound.encrypted ? L"true" : L"false") + L",\"code\":" +
           std::to_wstring(compound.code) + L"}";
}

std::wstring PackageJson(const PackageStep& package) {
    std::wstring votes;
    for (const detect::FolderVotes& vote : package.leadingVotes) {
        if (!votes.empty()) votes += L",";
        votes += L"{\"folder\":" + Quote(vote.name) + L",\"count\":" + Number(vote.count) + L"}";
    }
    const bool walked = package.walk == WalkState::Ran;
    const AdmissionWords admitted = AdmittedBy(package.admittedBy);
    const rules::LinesLeftOut& left = package.leftOut;
    const std::wstring leftOut = L"{\"macosx\":" + Number(left.finderFolder) + L",\"trash\":" +
                                 Number(left.trash) + L",\"root_files\":" + Number(left.rootFile) +
                                 L"}";
    return L"{\"first_entry\":" + Quote(package.firstEntry) + L",\"name_offset\":" +
           Number(component::kFirstEntryNameOffset) + L",\"rule\":\"" + RuleSlug(package.rule) +
           L"\",\"admitted_by\":" +
           JsonOrNull(
               admitted.slug != nullptr,
               L"\"" + std::wstring(admitted.slug != nullptr ? admitted.slug : L"") + L"\"") +
           L",\"walk\":\"" + WordsFor(package.walk).slug + L"\",\"lines\":" +
           JsonOrNull(walked, Number(package.lines)) + L",\"folder_entries\":" +
           JsonOrNull(walked, Number(package.folderEntries)) + L",\"left_out\":" +
           JsonOrNull(walked, leftOut) + L",\"archive_bytes\":" +
           JsonOrNull(package.archiveBytes >= 0, std::to_wstring(package.archiveBytes)) +
           L",\"candidates\":" + Number(package.candidates) + L",\"votes\":[" + votes +
           L"],\"elected\":" +
           JsonOrNull(package.elected && !package.leadingVotes.empty(),
                      package.elected && !package.leadingVotes.empty()
                          ? Quote(package.leadingVotes.front().name)
                          : std::wstring()) +
           L",\"standard_folder\":" + (package.standardFolderElected ? L"true" : L"false") +
           L",\"code\":" + std::to_wstring(package.code) + L"}";
}

}  // namespace

std::wstring AccountText(const DecisionTrace& trace) {
    std::wstring text = L"why: ";
    if (trace.decidedBy != Decider::PathLength) {
        text += ExtensionText(trace.extension) + L"; ";
        if (trace.head) text += HeadText(*trace.head) + L"; ";
        if (trace.compound) text += CompoundText(*trace.compound) + L"; ";
        if (trace.package) text += PackageText(*trace.package, trace.pathUnits) + L"; ";
    }
    return text + DecisionText(trace);
}

std::wstring AccountJson(const DecisionTrace& trace) {
    const bool looked = trace.decidedBy != Decider::PathLength;
    return L"{\"path_units\":" + Number(trace.pathUnits) + L",\"extension\":" +
           JsonOrNull(looked, ExtensionJson(trace.extension)) + L",\"head\":" +
           JsonOrNull(trace.head.has_value(), trace.head ? HeadJson(*trace.head) : L"") +
           L",\"compound\":" +
           JsonOrNull(trace.compound.has_value(),
                      trace.compound ? CompoundJson(*trace.compound) : L"") +
           L",\"package\":" +
           JsonOrNull(trace.package.has_value(),
                      trace.package ? PackageJson(*trace.package) : L"") +
           L",\"content_code\":" +
           JsonOrNull(trace.head.has_value(), std::to_wstring(trace.contentCode)) +
           L",\"decided_by\":\"" + DeciderSlug(trace.decidedBy) + L"\",\"code\":" +
           std::to_wstring(trace.code) + L"}";
}

std::wstring FormatAccount(const RecordForm& form, const DecisionTrace& trace) {
    return form.json ? AccountJson(trace) : AccountText(trace);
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
