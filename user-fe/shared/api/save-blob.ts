import { platform } from "@/shared/platform";

// true when the file was written; false when the user cancelled the save dialog (desktop only).
export function saveBlob(blob: Blob, fileName: string): Promise<boolean> {
  return platform.saveFile(blob, fileName);
}
