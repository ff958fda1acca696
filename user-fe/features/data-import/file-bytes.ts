// The chosen file is read once, when it is chosen: a file changed on disk afterwards must not
// change what the preview showed and the commit writes, so every call sends this copy.

/** The largest file the back-end takes for an import; a larger one is refused before it is read. */
export const IMPORT_FILE_MAX_BYTES = 10 * 1024 * 1024;

function readBytes(file: Blob): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsArrayBuffer(file);
  });
}

export async function keptCopyOf(file: File): Promise<File> {
  const bytes = await readBytes(file);
  return new File([bytes], file.name, { type: file.type });
}
