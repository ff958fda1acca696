import { safeFileName } from "@/shared/format";
import { platform } from "@/shared/platform";

// true when the file was written; false when the user cancelled the save dialog (desktop only).
// Every name passes through safeFileName: it may come from the server's Content-Disposition.
export function saveBlob(blob: Blob, fileName: string): Promise<boolean> {
  return platform.saveFile(blob, safeFileName(fileName));
}
