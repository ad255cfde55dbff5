/*
 * Copies text byte by byte into a new string, so an inserted entity's ampersand is never escaped
 * again and UTF-8 sequences pass unchanged.
 */
#include "einrichtung/Xml.h"

namespace orvane::einrichtung {

std::string Xml::Maskiert(std::string_view text) {
    std::string aus;
    for (char c : text) {
        switch (c) {
            case '&': aus += "&amp;"; break;
            case '<': aus += "&lt;"; break;
            case '>': aus += "&gt;"; break;
            case '"': aus += "&quot;"; break;
            case '\'': aus += "&apos;"; break;
            default: aus += c;
        }
    }
    return aus;
}

}  // namespace orvane::einrichtung
