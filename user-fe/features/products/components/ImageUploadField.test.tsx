// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const uploadFile = vi.fn();
vi.mock("../upload", async (original) => ({ ...(await original<object>()), uploadFile }));
const { ImageUploadField } = await import("./ImageUploadField");

afterEach(() => {
  cleanup();
  uploadFile.mockReset();
});

const choose = (size: number) =>
  act(async () => {
    const input = screen.getByLabelText("Foto", { selector: "input" }) as HTMLInputElement;
    fireEvent.change(input, { target: { files: [new File([new Uint8Array(size)], "a.png", { type: "image/png" })] } });
  });

describe("ImageUploadField", () => {
  it("refuses a file above 5 MB before any call", async () => {
    render(<ImageUploadField label="Foto" onChange={vi.fn()} />);
    await choose(5_242_881);
    expect(screen.getByRole("alert").textContent).toBe("Máximo 5 MB.");
    expect(uploadFile).not.toHaveBeenCalled();
  });

  it("hands the uploaded file to the host, with the field's category", async () => {
    const onChange = vi.fn();
    uploadFile.mockResolvedValue({ id: "file-1", url: "http://x/file-1" });
    render(<ImageUploadField label="Foto" category="products" onChange={onChange} />);
    await choose(5_242_880);
    expect(uploadFile).toHaveBeenCalledWith(expect.any(File), "products", expect.any(Function));
    expect(onChange).toHaveBeenCalledWith("file-1", "http://x/file-1");
  });

  it.each<[string, () => void, (fileId: string | null) => Promise<void>]>([
    ["a failed upload", () => uploadFile.mockRejectedValue(new Error("put")), async () => {}],
    ["a host that cannot keep the file", () => uploadFile.mockResolvedValue({ id: "f", url: "u" }), async () => Promise.reject(new Error("patch"))],
  ])("%s shows the upload failure", async (_name, script, onChange) => {
    script();
    render(<ImageUploadField label="Foto" onChange={onChange} />);
    await choose(10);
    expect(screen.getByRole("alert").textContent).toBe("Falha no upload. Tente novamente.");
    expect(screen.queryByRole("progressbar")).toBeNull();
  });

  it("a failed removal shows the field's error message over the image", async () => {
    render(<ImageUploadField label="Foto" value="http://x/a.png" onChange={async () => Promise.reject(new Error("no"))} />);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Remover foto" })));
    expect(screen.getByRole("alert").textContent).toBe("Não foi possível salvar a imagem.");
  });
});
