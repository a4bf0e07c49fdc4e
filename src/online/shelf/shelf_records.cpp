/*
 * Maps the shelf's XML documents to records, builds the picture file names and does the file work
 * of a refresh. Each Xml method names its fields once, and the map it is given decides whether
 * they are read or written. A picture's name is put together from its form, locale and size, the
 * last two asked of the installed device details unless the caller passes them. The file helpers
 * turn exceptions into a false result and a message, which goes to the caller's text or to the
 * log.
 */
#include "online/shelf/shelf_records.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace nuppi {
namespace QBBookshelfXml {

void ConfigXml::Xml(XmlMap& m) {
    m.Attribute("BundleID", bundleID);
    m.Attribute("ActiveStore", androidStore);
}

void ItemElement::Xml(XmlMap& m) {
    m.Attribute("Product", Product);
    m.Attribute("Type", type);
    m.Attribute("Strap", promo);
}

void ItemsXml::Xml(XmlMap& m) {
    m.Elements("Item", items);
}

// The whole text must match once lowered: "TRUE" is live, while "1", " true" and an empty text are
// not. The cast to unsigned char is needed because tolower is undefined for negative values.
void StoreUrl::Set_isLiveAsString(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    isLive = lower == "true";
}

void StoreUrl::Xml(XmlMap& m) {
    m.Attribute("URL", url);
    std::string live = _isLiveAsString();
    if (m.reading()) {
        // Emptied so that the record's earlier state is not taken for the file's; an empty text
        // reads as not live.
        live.clear();
        m.Attribute("IsLive", live);
        Set_isLiveAsString(live);
    } else {
        m.Attribute("IsLive", live);
    }
}

void StoreUrlCollection::Xml(XmlMap& m) {
    m.Element("iOS", ios);
    m.Element("Android.Amazon", amazon);
    m.Element("Android.GooglePlay", googlePlay);
}

void UrlScheme::Xml(XmlMap& m) {
    m.Attribute("Scheme", scheme);
}

void UrlSchemeCollection::Xml(XmlMap& m) {
    m.Element("iOS", ios);
    m.Element("Android.Amazon", amazon);
    m.Element("Android.GooglePlay", googlePlay);
}

void Product::Xml(XmlMap& m) {
    m.Attribute("Name", name);
    m.Attribute("QualifiedID", qualifiedID);
    m.Element("StoreURL", storeUrls);
    m.Element("URLScheme", schemes);
}

void ProductsXml::Xml(XmlMap& m) {
    m.Elements("Product", products);
}

} // namespace QBBookshelfXml

namespace QBBookshelf {

// Empty until a scene installs its details. Until then the size and locale getters log an error
// and return their invalid values, which add nothing to a file name.
std::shared_ptr<QBBookshelfDeviceDetails> QBBookshelfDeviceDetails::implementation;

// The screen heights at which the shelf moves up a picture size.
constexpr int kSmallestX2Height = 387;
constexpr int kLargestX2Height = 770;

// Both limits belong to the middle size: 386 gives x1, 387 and 770 give x2, and 771 gives x4.
AssetSize AssetSizeForScreenHeight(int heightPixels) {
    if (heightPixels < kSmallestX2Height) {
        return AssetSize::x1;
    }
    return heightPixels > kLargestX2Height ? AssetSize::x4 : AssetSize::x2;
}

AssetSize DeviceDetails::GetCurrentAssetSize() {
    return AssetSizeForScreenHeight(device::ScreenHeight());
}

// Stands here rather than in the header so that the parser templates can log without the header
// including the log.
void LogParseFailure(std::string_view what, const std::exception& e) {
    log::Exception(what, e);
}

std::string QBBookshelfHelper::GetFileTypePrefix(TextureType type) {
    switch (type) {
    case TextureType::Brick:
        return "brick";
    case TextureType::Icon:
        return "icon";
    case TextureType::Book:
        return "book";
    default:
        log::Error("Invalid resource type!");
        return "";
    }
}

std::string QBBookshelfHelper::GetAssetSizeFileSuffix(AssetSize size) {
    switch (size) {
    case AssetSize::x1:
        return "";
    case AssetSize::x2:
        return "@2x";
    case AssetSize::x4:
        return "@4x";
    default:
        log::Error("Invalid resource size!");
        return "";
    }
}

// Most locales use their enum name as the suffix, so _fr gives "_fr". The three spelled out carry
// a region or script and have no leading underscore, so a Welsh brick starts with "brickcy-GB".
// The default locale shares the English pictures.
std::string QBBookshelfHelper::GetLocaleFileSuffix(Locale locale) {
    switch (locale) {
    case Locale::InvalidLocale:
        log::Error("Invalid Locale!");
        return "";
    case Locale::DefaultLocale:
        return "_en";
    case Locale::_cy:
        return "cy-GB";
    case Locale::_pt:
        return "pt-BR";
    case Locale::_zh:
        return "zh-Hans";
    default: {
        // The names are looked up by enum value, so the name list must keep the order of the enum:
        // _fr is value 8 and finds the ninth name. A value past the end gives no suffix.
        const auto& names = EnumNames<Locale>::Names();
        auto i = static_cast<size_t>(locale);
        return i < names.size() ? names[i] : "";
    }
    }
}

AssetSize QBBookshelfHelper::GetCurrentResolution() {
    if (!QBBookshelfDeviceDetails::implementation) {
        log::Error("implementation for QBBookshelfDeviceDetails has not been set!");
        return AssetSize::InvalidSize;
    }
    return QBBookshelfDeviceDetails::implementation->GetCurrentAssetSize();
}

Locale QBBookshelfHelper::GetCurrentLocale() {
    if (!QBBookshelfDeviceDetails::implementation) {
        log::Error("implementation for QBBookshelfDeviceDetails has not been set!");
        return Locale::InvalidLocale;
    }
    return QBBookshelfDeviceDetails::implementation->GetCurrentLocale();
}

std::string QBBookshelfHelper::GetItemTextureFileName(TextureType type) {
    return GetItemTextureFileName(type, GetCurrentResolution(), GetCurrentLocale());
}

std::string QBBookshelfHelper::GetItemTextureFileName(TextureType type, AssetSize size,
                                                      Locale locale) {
    std::string name = GetFileTypePrefix(type);
    if (type != TextureType::Icon) {
        name += GetLocaleFileSuffix(locale);
    }
    return name + GetAssetSizeFileSuffix(size) + ".jpg";
}

// The limit counts bytes, not letters, so a name in a non-Latin script reaches it sooner. A name
// such as "a..b" passes, as only the exact names "." and ".." are refused.
bool QBBookshelfHelper::IsSafeProductName(std::string_view name) {
    if (name.empty() || name.size() > kMaxProductNameBytes || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, the bytes of a UTF-8 letter could be negative where char is signed and
        // would be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f;
    });
}

// Works byte by byte, so a space becomes "%20" and a two-byte letter becomes two groups, such as
// "%C3%A9". The percent sign is encoded too, so the text must be encoded only once: "%20" would
// turn into "%2520".
std::string QBBookshelfHelper::UrlEncodeSegment(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += fmt::format("%{:02X}", u);
        }
    }
    return out;
}

namespace {

// Adds a failure to the caller's text, or logs it when the caller keeps none.
void Report(std::string* failure, const std::string& what) {
    // Failures are added one per line, so a worker can pass the same text through several file
    // steps and lose none of them.
    if (failure) {
        *failure += (failure->empty() ? "" : "\n") + what;
    } else {
        log::Error("{}", what);
    }
}

} // namespace

// Moves the first of the two names that exists in the source folder and keeps that name at the
// destination. The second is tried only when the first is absent, not when moving the first fails.
bool QBBookshelfHelper::MoveFile(const std::string& fileName, const std::string& defaultFileName,
                                 const std::filesystem::path& sourceFolder,
                                 const std::filesystem::path& destinationFolder,
                                 std::string* failure) {
    for (const std::string& name : {fileName, defaultFileName}) {
        if (files::Exists(sourceFolder / name)) {
            return MoveFile(sourceFolder / name, destinationFolder / name, destinationFolder,
                            failure);
        }
    }
    // Neither name being there is not reported as a failure; the caller sees only false.
    return false;
}

// For a file that must be there: a missing source is reported, whereas MoveFileIfExists returns
// false for it without a word.
bool QBBookshelfHelper::MoveFile(const std::filesystem::path& source,
                                 const std::filesystem::path& destination,
                                 const std::filesystem::path& destinationFolder,
                                 std::string* failure) {
    if (!files::Exists(source)) {
        Report(failure, "File not found " + source.string());
        return false;
    }
    return MoveFileIfExists(source, destination, destinationFolder, failure);
}

// Creates the destination folder first, since a new product has none yet. False can mean an absent
// source or a failed move; an exception also leaves a message, so no exception from these steps
// reaches the caller.
bool QBBookshelfHelper::MoveFileIfExists(const std::filesystem::path& source,
                                         const std::filesystem::path& destination,
                                         const std::filesystem::path& destinationFolder,
                                         std::string* failure) {
    try {
        if (!files::Exists(source)) {
            return false;
        }
        files::CreateFolder(destinationFolder);
        // The move replaces an existing destination in one step, so the live file is never
        // missing halfway.
        return files::Move(source, destination);
    } catch (const std::exception& e) {
        Report(failure, fmt::format("Exception in QBBookshelfHelper::MoveFile: {}", e.what()));
        return false;
    }
}

// An exception becomes a message and false, so a caller that deletes several folders in a row goes
// on to the next one.
bool QBBookshelfHelper::DeleteDir(const std::filesystem::path& folder, std::string* failure) {
    try {
        return files::DeleteFolder(folder);
    } catch (const std::exception& e) {
        Report(failure, fmt::format("Exception in QBBookshelfHelper::DeleteDir: {}", e.what()));
        return false;
    }
}

std::filesystem::path LiveFolder() {
    return files::DataDir() / "Bookshelf/";
}

// Stands beside the live folder, not inside it, so clearing what a stopped refresh left behind
// does not touch the pictures on show.
std::filesystem::path TempFolder() {
    return files::DataDir() / "Bookshelf_TEMP/";
}

} // namespace QBBookshelf
} // namespace nuppi
