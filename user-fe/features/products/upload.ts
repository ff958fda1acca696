import { apiJson, pathSegment } from "@/shared/api";
import type { UploadedFile } from "@/shared/records";
import { PRODUCT_TEXTS } from "./texts";

export const MAX_UPLOAD_BYTES = 5 * 1024 * 1024;

export type UploadProgress = (percent: number) => void;

export class FileTooLargeError extends Error {
  override readonly name = "FileTooLargeError";
  constructor() {
    super(PRODUCT_TEXTS.fileTooLarge);
  }
}

export class UploadFailedError extends Error {
  override readonly name = "UploadFailedError";
  readonly status: number | null;
  constructor(status: number | null) {
    super(PRODUCT_TEXTS.uploadFailed);
    this.status = status;
  }
}

interface PresignAnswer {
  file: { id: string };
  presignedUrl: string;
}

// Straight to the storage address, outside the API client: no bearer token, no storeId. XHR, not
// fetch, because only XHR reports how much of the body has been sent.
function putToPresignedUrl(url: string, file: Blob, onProgress?: UploadProgress): Promise<void> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open("PUT", url);
    request.setRequestHeader("Content-Type", file.type);
    let lastPercent = -1;
    const report = (percent: number) => {
      if (percent === lastPercent) return;
      lastPercent = percent;
      onProgress?.(percent);
    };
    request.upload.addEventListener("progress", (event) => {
      if (event.lengthComputable && event.total > 0) report(Math.round((event.loaded / event.total) * 100));
    });
    // Every byte has left: some engines never say how many there were along the way.
    request.upload.addEventListener("load", () => report(100));
    // Storage answers 200 for a stored object; anything else (a 204 from a proxy included) is no proof.
    request.addEventListener("load", () => (request.status === 200 ? resolve() : reject(new UploadFailedError(request.status))));
    request.addEventListener("error", () => reject(new UploadFailedError(null)));
    request.addEventListener("abort", () => reject(new UploadFailedError(null)));
    request.send(file);
  });
}

export async function uploadFile(file: File, category = "misc", onProgress?: UploadProgress): Promise<UploadedFile> {
  if (file.size > MAX_UPLOAD_BYTES) throw new FileTooLargeError();
  const presign = await apiJson<PresignAnswer>("/files/presign", {
    method: "POST",
    body: JSON.stringify({ mimeType: file.type, originalName: file.name, sizeBytes: file.size, category }),
  });
  await putToPresignedUrl(presign.presignedUrl, file, onProgress);
  return apiJson<UploadedFile>("/files/" + pathSegment(presign.file.id) + "/confirm", {
    method: "PATCH",
    body: JSON.stringify({ sizeBytes: file.size }),
  });
}
