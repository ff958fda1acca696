// Text written into the XML documents the stand-in builds (an NFC-e's or NFS-e's XML). The five
// markup characters are escaped, and so are tab and line breaks (as character references, so an
// XML reader keeps them as typed); the other C0 control characters, and U+FFFE and U+FFFF, have no
// form in XML 1.0 at all, not even escaped, so they are left out: a name stored before names were
// checked never makes a document no reader opens.

const MARKUP = /[<>&'"\t\n\r]/g;
// Lone surrogates included: half of a character is no character either.
const NOT_IN_XML = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;

export function escapeXmlText(text: string): string {
  return text.replace(NOT_IN_XML, "").replace(MARKUP, (character) => `&#${character.charCodeAt(0)};`);
}
