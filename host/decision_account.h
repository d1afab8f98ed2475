// The account of one classification: each step that the component's decision takes, rebuilt
// from the component's own rules over the file's bytes and what can be seen of its folder.
#ifndef VEXTOR_HOST_DECISION_ACCOUNT_H
#define VEXTOR_HOST_DECISION_ACCOUNT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/package_account.h"
#include "rules/head_scan.h"
#include "vextor/file_type_code.h"

struct ExtensionAccount {
    bool found = false;      // a dot after the last backslash
    std::wstring extension;  // folded as the rule folds it
    FileTypeCode code = FT_UNKNOWN;
    // For "txt": how many first bytes were read, and the first three of them.
    bool isText = false;
    std::uint32_t textBytes = 0;
    unsigned char mark[3] = {};
};

struct HeadAccount {
    std::uint32_t bytes = 0;
    HeadVerdict verdict = {HeadKind::Code, FT_UNKNOWN};
};

struct CompoundAccount {
    bool read = false;
    std::uint32_t bytesSearched = 0;
    unsigned namesFound = 0;
    FileTypeCode code = FT_XLS_DOC_OLD;
};

enum class Decider { PathLength, Extension, Content };

struct DecisionAccount {
    std::size_t pathUnits = 0;
    ExtensionAccount extension;
    std::optional<HeadAccount> head;  // not when the path is refused or a text code is final
    std::optional<CompoundAccount> compound;
    std::optional<PackageAccount> package;
    FileTypeCode contentCode = FT_UNKNOWN;
    Decider decidedBy = Decider::Content;
    FileTypeCode code = FT_UNKNOWN;
};

// `path` is the Windows path handed to the component.
DecisionAccount AccountForPath(const std::wstring& path);

#endif
