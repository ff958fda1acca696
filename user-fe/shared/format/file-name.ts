// Names for saved files often carry text from the server (access keys, ids, the name in a
// Content-Disposition). Control characters (NUL, line breaks), bidirectional controls (a
// right-to-left override makes "fdp.exe" read as "exe.pdf") and path separators (a name that
// points the save dialog at another folder) are removed.
const UNSAFE_IN_FILE_NAMES = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069/\\]/g;

export function safeFileName(name: string): string {
  return name.replace(UNSAFE_IN_FILE_NAMES, "");
}
