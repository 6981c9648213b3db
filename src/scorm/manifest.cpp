// The package's manifest and launch page, and its title and file name.
#include <string>

#include "base/quote.hpp"
#include "lang/text.hpp"
#include "scorm/package.hpp"

namespace scorm::embedded {
// Template text of the launch page, defined elsewhere; LaunchPage works on a copy of it and fills
// in its marks.
extern const std::string_view kLaunchPage;
}  // namespace scorm::embedded

namespace scorm {

namespace {

// The text with &, <, > and " written as XML and HTML read them.
std::string Escaped(std::string_view text) {
    std::string out;
    base::AppendMarkup(text, out);
    return out;
}

// Replaces each occurrence in place, from left to right. The search goes on behind the inserted
// text, so a replacement that itself contains the sought text is not replaced again. The sought
// text must not be empty: it would be found at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The version as the launch page's query carries it, in its scorm parameter.
std::string_view VersionName(Version version) {
    switch (version) {
        case Version::v1p2: return "1.2";
        case Version::v2004: return "2004";
    }
    // Reached only by a value that is none of the enumerators; the result is then an empty view.
    return {};
}

// The head of each version's manifest: its namespaces, where their schemas
// are named, and the schema version.
std::string_view ManifestHead(Version version) {
    // Each text begins inside the manifest's start tag, which Manifest leaves open, and closes it
    // with the > after schemaLocation. The metadata element follows at once, so the text has to
    // come directly after the tag's version attribute.
    switch (version) {
        case Version::v1p2:
            return R"(  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
)";
        case Version::v2004:
            return R"(  xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
  xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"
  xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"
  xmlns:imsss="http://www.imsglobal.org/xsd/imsss"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
  </metadata>
)";
    }
    return {};
}

// The mastery score as the item carries it: a percentage for 1.2, a
// measure from 0 to 1 for 2004 ("0.80").
std::string Mastery(const Package& package) {
    const int percent = package.mastery;
    switch (package.version) {
        case Version::v1p2:
            return "        <adlcp:masteryscore>" + std::to_string(percent) + "</adlcp:masteryscore>\n";
        case Version::v2004: {
            // Whole-number arithmetic builds the decimal, with a zero put before a single digit:
            // 80 gives 0 and "80", so 0.80; 5 gives 0.05 and 100 gives 1.00. The percentage must
            // lie in 0..100 for the measure to stay within 0 to 1.
            const std::string hundredths = (percent % 100 < 10 ? "0" : "") + std::to_string(percent % 100);
            return "        <imsss:sequencing>\n          <imsss:objectives>\n"
                   "            <imsss:primaryObjective objectiveID=\"mastery\" satisfiedByMeasure=\"true\">\n"
                   "              <imsss:minNormalizedMeasure>" +
                   std::to_string(percent / 100) + "." + hundredths +
                   "</imsss:minNormalizedMeasure>\n            </imsss:primaryObjective>\n"
                   "          </imsss:objectives>\n        </imsss:sequencing>\n";
        }
    }
    return {};
}

// The two attribute names differ only in the case of one letter, which matters because XML names
// are case-sensitive.
std::string_view ScormType(Version version) {
    switch (version) {
        case Version::v1p2: return "adlcp:scormtype";
        case Version::v2004: return "adlcp:scormType";
    }
    return {};
}

}  // namespace

// Set 3 in a language of code en gives faultblock-3-en.zip. The version is not part of the name,
// so the packages of one set and language for both versions are named alike.
std::string FileName(const Package& package) {
    return "faultblock-" + std::to_string(package.set) + "-" + std::string(lang::CodeOf(package.language)) + ".zip";
}

std::string Title(const Package& package) {
    // The language is chosen before the title's text is taken, so that the title comes in the
    // package's language; the choice is not set back here.
    lang::Choose(package.language);
    // TRANSLATORS: a learning platform's name of a practice set's activity; $1 is the set's number.
    std::string title(lang::Tr("package", "Fault practice, set $1"));
    ReplaceAll(title, "$1", std::to_string(package.set));
    return title;
}

// Takes the title and the file names as plain text and escapes them itself; text escaped
// beforehand would be escaped twice. GatherEntries can call it only once the other entries are
// sorted, since their names are its file list.
std::string Manifest(const Package& package, std::string_view title, std::span<const std::string> files) {
    // Unlike the file name, the identifier tells the versions apart: faultblock-3-en-scorm12
    // against faultblock-3-en-scorm2004.
    const std::string id = "faultblock-" + std::to_string(package.set) + "-" +
                           std::string(lang::CodeOf(package.language)) + "-" +
                           (package.version == Version::v1p2 ? "scorm12" : "scorm2004");
    const std::string name = Escaped(title);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest identifier=\"" + id +
                      "\" version=\"1.0\"\n" + std::string(ManifestHead(package.version));
    // The item points to its resource by identifierref, so "practice" must stay the same here and
    // in the resource below. One title serves both the organization and its item.
    xml += "  <organizations default=\"organization\">\n    <organization identifier=\"organization\">\n      <title>" +
           name + "</title>\n      <item identifier=\"item\" identifierref=\"practice\">\n        <title>" + name +
           "</title>\n" + Mastery(package) + "      </item>\n    </organization>\n  </organizations>\n";
    // The href must match the name under which GatherEntries adds the launch page.
    xml += "  <resources>\n    <resource identifier=\"practice\" type=\"webcontent\" " +
           std::string(ScormType(package.version)) + "=\"sco\" href=\"launch.html\">\n";
    for (const std::string& file : files) xml += "      <file href=\"" + Escaped(file) + "\"/>\n";
    xml += "    </resource>\n  </resources>\n</manifest>\n";
    return xml;
}

std::string LaunchPage(const Package& package, std::string_view title) {
    const std::string code(lang::CodeOf(package.language));
    std::string page(embedded::kLaunchPage);
    ReplaceAll(page, "@TITLE@", Escaped(title));
    ReplaceAll(page, "@LANG@", code);
    // The ampersands are written as &amp; because the query lands in markup. Set 3, code en,
    // version 1.2 and mastery 80 give practice=3&amp;lang=en&amp;scorm=1.2&amp;mastery=80. The
    // mastery stays a whole percentage for both versions here, unlike in the manifest.
    ReplaceAll(page, "@QUERY@",
               "practice=" + std::to_string(package.set) + "&amp;lang=" + code + "&amp;scorm=" +
                   std::string(VersionName(package.version)) + "&amp;mastery=" + std::to_string(package.mastery));
    return page;
}

}  // namespace scorm
