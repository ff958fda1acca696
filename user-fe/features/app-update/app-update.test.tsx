// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { INACTIVE_OFFLINE_SYNC, OfflineSyncReactContext } from "@/shared/offline/inactive-sync";
import { platform } from "@/shared/platform";
import { DesktopUpdateBannerView } from "./components/DesktopUpdateBanner";
import { useAppUpdate } from "./hooks/use-app-update";
import { desktopBannerText } from "./rules";

const shell = window as unknown as { __BALCORA_SHELL__?: boolean };

beforeEach(() => {
  vi.spyOn(platform, "checkUpdate").mockResolvedValue({ version: "2.1.0", notes: null });
  vi.spyOn(platform, "downloadUpdate").mockImplementation(async (onProgress) => onProgress?.(1));
  vi.spyOn(platform, "installUpdate").mockRejectedValue(new Error("bridge"));
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.useRealTimers();
  delete shell.__BALCORA_SHELL__;
});

describe("desktopBannerText", () => {
  it("says what the update waits for", () => {
    expect(desktopBannerText("ready", "2.1.0", 0, null)).toBe("Balcora 2.1.0 pronto para instalar. O app fecha e abre de novo em alguns segundos.");
    expect(desktopBannerText("ready", "2.1.0", 1, null)).toBe("Balcora 2.1.0 pronto. Instala depois que o registro na fila for enviado.");
    expect(desktopBannerText("ready", "2.1.0", 3, null)).toBe("Balcora 2.1.0 pronto. Instala depois que os 3 registros na fila forem enviados.");
    expect(desktopBannerText("installing", "2.1.0", 0, null)).toBe("Instalando o Balcora 2.1.0. O app fecha e abre de novo em instantes.");
    expect(desktopBannerText("error", "2.1.0", 0, "Não foi possível instalar a atualização.")).toBe(
      "Balcora 2.1.0 pronto para instalar. O app fecha e abre de novo em alguns segundos. Não foi possível instalar a atualização.",
    );
  });
});

describe("useAppUpdate", () => {
  it("two triggers at once run one check, and a failed installation keeps the download with the fallback text", async () => {
    const { result } = renderHook(() => useAppUpdate());
    await act(async () => {
      await Promise.all([result.current.fetchUpdate(), result.current.fetchUpdate()]);
    });
    expect(platform.checkUpdate).toHaveBeenCalledTimes(1);
    expect(result.current).toMatchObject({ phase: "ready", downloaded: true, progress: 1, update: { version: "2.1.0" } });
    await act(() => result.current.install());
    expect(result.current).toMatchObject({ phase: "error", error: "Não foi possível instalar a atualização.", downloaded: true });
  });

  it("no update ends in none; a failed check in error with its fallback", async () => {
    vi.mocked(platform.checkUpdate).mockResolvedValueOnce(null).mockRejectedValueOnce(new Error("x"));
    const { result } = renderHook(() => useAppUpdate());
    await act(() => result.current.fetchUpdate());
    expect(result.current.phase).toBe("none");
    await act(() => result.current.fetchUpdate());
    expect(result.current).toMatchObject({ phase: "error", error: "Não foi possível baixar a atualização.", downloaded: false });
  });
});

describe("DesktopUpdateBanner", () => {
  async function showBanner(cartItemCount: number, pending: number) {
    const value = { ...INACTIVE_OFFLINE_SYNC, queue: { pending, rejected: 0 } };
    const view = (count: number) => (
      <OfflineSyncReactContext.Provider value={value}>
        <DesktopUpdateBannerView cartItemCount={count} />
      </OfflineSyncReactContext.Provider>
    );
    const rendered = render(view(cartItemCount));
    await act(async () => {
      await vi.advanceTimersByTimeAsync(10_000);
    });
    return { rerender: (count: number) => rendered.rerender(view(count)) };
  }

  it("waits for an empty cart, and refuses to install while records are pending", async () => {
    vi.useFakeTimers();
    shell.__BALCORA_SHELL__ = true;
    const { rerender } = await showBanner(2, 3);
    expect(platform.checkUpdate).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("status")).toBeNull();
    rerender(0);
    expect(screen.getByRole("status").textContent).toContain("os 3 registros na fila forem enviados");
    expect((screen.getByRole("button", { name: "Atualizar agora" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("after a download, a failed four-hourly check leaves the banner's sentence as it was", async () => {
    vi.useFakeTimers();
    shell.__BALCORA_SHELL__ = true;
    await showBanner(0, 0);
    const ready = "Balcora 2.1.0 pronto para instalar. O app fecha e abre de novo em alguns segundos.";
    expect(screen.getByRole("status").textContent).toContain(ready);
    vi.mocked(platform.checkUpdate).mockRejectedValueOnce(new Error("offline"));
    await act(async () => {
      await vi.advanceTimersByTimeAsync(4 * 60 * 60 * 1000);
    });
    expect(platform.checkUpdate).toHaveBeenCalledTimes(2);
    expect(screen.getByRole("status").textContent).toContain(ready);
    expect(screen.getByRole("status").textContent).not.toContain("Não foi possível baixar a atualização.");
    expect(screen.getByRole("button", { name: "Atualizar agora" })).toBeTruthy();
  });

  it("never shows in a browser", async () => {
    vi.useFakeTimers();
    await showBanner(0, 0);
    expect(platform.checkUpdate).not.toHaveBeenCalled();
    expect(screen.queryByRole("status")).toBeNull();
  });
});
