// What the shelf of our other apps shows, as the three small XML documents describe it: the
// built-in configuration (which store's links to use), the items list (which products stand on
// this app's shelf, in which picture form and with which strap) and the products list (every
// product's store links and URL schemes). Also the naming rule of the shelf pictures, the folders
// they live in, and the device details (picture size class, locale) that the rule depends on.
#pragma once

#include "engine/assets/xml_serializer.h"
#include "engine/platform/files.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {
namespace QBBookshelf {

enum class TextureType { InvalidType = 0, Brick = 1, Icon = 2, Book = 3 };
enum class Promo { None = 0, Free = 1, Sale = 2 };
enum class AssetSize { InvalidSize = 0, x1 = 1, x2 = 2, x4 = 3 };
enum class Locale {
    InvalidLocale = 0,
    DefaultLocale,
    _ar,
    _cy,
    _da,
    _de,
    _en,
    _es,
    _fr,
    _it,
    _ja,
    _ko,
    _pt,
    _ru,
    _tr,
    _zh,
};
enum class AndroidStore { GooglePlay = 0, Amazon = 1 };

} // namespace QBBookshelf
} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::QBBookshelf::TextureType, "InvalidType", "Brick", "Icon", "Book")
NUPPI_ENUM_NAMES(nuppi::QBBookshelf::Promo, "None", "Free", "Sale")
NUPPI_ENUM_NAMES(nuppi::QBBookshelf::AssetSize, "InvalidSize", "x1", "x2", "x4")
NUPPI_ENUM_NAMES(nuppi::QBBookshelf::Locale, "InvalidLocale", "DefaultLocale", "_ar", "_cy", "_da",
                 "_de", "_en", "_es", "_fr", "_it", "_ja", "_ko", "_pt", "_ru", "_tr", "_zh")
NUPPI_ENUM_NAMES(nuppi::QBBookshelf::AndroidStore, "GooglePlay", "Amazon")

namespace nuppi {
namespace QBBookshelfXml {

using QBBookshelf::AndroidStore;
using QBBookshelf::Promo;
using QBBookshelf::TextureType;

struct ConfigXml {
    static constexpr const char* kXmlRoot = "QBBookshelf";
    std::string bundleID;
    AndroidStore androidStore = AndroidStore::GooglePlay;
    void Xml(XmlMap& m);
};

struct ItemElement {
    std::string Product;
    TextureType type = TextureType::InvalidType;
    Promo promo = Promo::None;
    void Xml(XmlMap& m);
};

struct ItemsXml {
    static constexpr const char* kXmlRoot = "Shelf";
    std::vector<ItemElement> items;
    void Xml(XmlMap& m);
};

struct StoreUrl {
    std::string url;
    bool isLive = false;
    // "IsLive" in the file: "true" in any letter case is live, anything else is not.
    std::string _isLiveAsString() const { return isLive ? "true" : "false"; }
    void Set_isLiveAsString(std::string_view text);
    void Xml(XmlMap& m);
};

struct StoreUrlCollection {
    StoreUrl ios, amazon, googlePlay;
    void Xml(XmlMap& m);
};

struct UrlScheme {
    std::string scheme;
    void Xml(XmlMap& m);
};

struct UrlSchemeCollection {
    UrlScheme ios, amazon, googlePlay;
    void Xml(XmlMap& m);
};

struct Product {
    std::string name;
    std::string qualifiedID;
    StoreUrlCollection storeUrls;
    UrlSchemeCollection schemes;
    void Xml(XmlMap& m);
};

struct ProductsXml {
    static constexpr const char* kXmlRoot = "Products";
    std::vector<Product> products;
    void Xml(XmlMap& m);
};

} // namespace QBBookshelfXml

namespace QBBookshelf {

// One entry of the shelf as the screens show it.
struct BookshelfItemDesc {
    std::string product;
    std::string storeUrl;
    std::string schemeUrl;
    TextureType type = TextureType::InvalidType;
    Promo strap = Promo::None;
    bool operator==(const BookshelfItemDesc&) const = default;
};

// The picture size class and locale of the device the shelf runs on; one implementation is
// installed at a time.
class QBBookshelfDeviceDetails {
public:
    virtual ~QBBookshelfDeviceDetails() = default;
    virtual Locale GetCurrentLocale() = 0;
    virtual AssetSize GetCurrentAssetSize() = 0;

    static std::shared_ptr<QBBookshelfDeviceDetails> implementation;
};

// Screens below 387 pixels high take the small pictures, above 770 the large ones.
AssetSize AssetSizeForScreenHeight(int heightPixels);

class DeviceDetails : public QBBookshelfDeviceDetails {
public:
    Locale GetCurrentLocale() override { return Locale::_en; }
    AssetSize GetCurrentAssetSize() override;
};

// Reads and writes the shelf documents; failures are logged and leave the record empty.
struct QBBookshelfXmlParser {
    template <class T>
    static void DeserialezeXML(std::optional<T>& out, std::string_view bytes);
    // With `failure`, what went wrong is written there instead of to the log, so that a worker
    // thread can leave the logging to the main thread.
    template <class T>
    static void DeserialiseXml(std::optional<T>& out, const std::filesystem::path& file,
                               std::string* failure = nullptr);
    template <class T>
    static void SerializeResourceXML(const T& item, const std::filesystem::path& path);
};

struct QBBookshelfHelper {
    static std::string GetFileTypePrefix(TextureType type);
    static std::string GetAssetSizeFileSuffix(AssetSize size);
    static std::string GetLocaleFileSuffix(Locale locale);
    static AssetSize GetCurrentResolution();
    static Locale GetCurrentLocale();
    static std::string GetItemTextureFileName(TextureType type);
    static std::string GetItemTextureFileName(TextureType type, AssetSize size, Locale locale);

    // A downloaded product name becomes a folder name and part of an address: it is taken only
    // when it is one plain path segment (no separators, not "." or "..", no control characters)
    // short enough for any file system to take as a folder name.
    static constexpr size_t kMaxProductNameBytes = 128;
    static bool IsSafeProductName(std::string_view name);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string UrlEncodeSegment(std::string_view text);

    // The file moves of the refresh. Each returns whether it moved (or deleted). A failure is
    // logged, or with `failure` added there, so that a worker thread can leave the logging to
    // the main thread.
    static bool MoveFile(const std::string& fileName, const std::string& defaultFileName,
                         const std::filesystem::path& sourceFolder,
                         const std::filesystem::path& destinationFolder,
                         std::string* failure = nullptr);
    static bool MoveFile(const std::filesystem::path& source,
                         const std::filesystem::path& destination,
                         const std::filesystem::path& destinationFolder,
                         std::string* failure = nullptr);
    static bool MoveFileIfExists(const std::filesystem::path& source,
                                 const std::filesystem::path& destination,
                                 const std::filesystem::path& destinationFolder,
                                 std::string* failure = nullptr);
    static bool DeleteDir(const std::filesystem::path& folder, std::string* failure = nullptr);
};

// The folders of the shelf in the data folder, ending in "/".
std::filesystem::path LiveFolder();
std::filesystem::path TempFolder();

} // namespace QBBookshelf
} // namespace nuppi

namespace nuppi::QBBookshelf {

void LogParseFailure(std::string_view what, const std::exception& e);

template <class T>
void QBBookshelfXmlParser::DeserialezeXML(std::optional<T>& out, std::string_view bytes) {
    out.reset();
    try {
        out = XmlRead<T>(bytes);
    } catch (const std::exception& e) {
        LogParseFailure("QBBookshelfXmlParser::DeserialezeXML", e);
    }
}

template <class T>
void QBBookshelfXmlParser::DeserialiseXml(std::optional<T>& out, const std::filesystem::path& file,
                                          std::string* failure) {
    out.reset();
    try {
        out = XmlRead<T>(files::ReadText(file));
    } catch (const std::exception& e) {
        if (failure) {
            *failure = e.what();
        } else {
            LogParseFailure("QBBookshelfXmlParser::DeserialiseXml", e);
        }
    }
}

template <class T>
void QBBookshelfXmlParser::SerializeResourceXML(const T& item, const std::filesystem::path& path) {
    try {
        files::WriteText(path, XmlWrite<T>(item));
    } catch (const std::exception& e) {
        LogParseFailure("Error serialising to path " + path.string(), e);
    }
}

} // namespace nuppi::QBBookshelf
