// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SECURE_KEYS } from "@/shared/config";
import { enqueueSale } from "@/shared/offline";
import { getOfflineDb, setOfflineDbFactory } from "@/shared/offline/db";
import { platform } from "@/shared/platform";
import { freshFactory } from "@/shared/offline/test-db.testing";
import { SYNC_TEXTS } from "../texts";
import { BrowserOfflineCard } from "./BrowserOfflineCard";
import { WAIT } from "@/shared/wait-limit.testing";


beforeEach(() => {
  localStorage.clear();
  setOfflineDbFactory(freshFactory());
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

async function confirmStop() {
  await act(async () => screen.getByRole("button", { name: SYNC_TEXTS.stopHere }).click());
  await act(async () => screen.getByRole("button", { name: SYNC_TEXTS.stopConfirm }).click());
}

describe("BrowserOfflineCard", () => {
  it("shows nothing in a browser without a device credential", async () => {
    const read = vi.spyOn(platform, "secureGet");
    render(<BrowserOfflineCard />);
    // The card has asked for the credential and been answered that there is none.
    await waitFor(() => expect(read).toHaveBeenCalledWith(SECURE_KEYS.deviceCredential));
    await act(async () => {
      await read.mock.results[0].value;
    });
    expect(screen.queryByText(SYNC_TEXTS.browserTitle)).toBeNull();
  });

  it("refuses to stop while a record waits, with the queue's text inside the confirmation", async () => {
    localStorage.setItem("erp_device_credential", "dc_1");
    await enqueueSale(getOfflineDb(), { storeId: "store-1", operatorUserId: "u", payload: {}, summary: { label: "x", total: 1 } });
    render(<BrowserOfflineCard />);
    await screen.findByText(SYNC_TEXTS.browserTitle, undefined, WAIT);
    await confirmStop();
    expect((await screen.findByRole("alert", undefined, WAIT)).textContent).toBe("Há 1 registro deste navegador ainda não enviado. Conecte e espere a fila esvaziar antes de parar.");
    expect(localStorage.getItem("erp_device_credential")).toBe("dc_1");
  });

  it("with an empty queue stops selling offline here and says so", async () => {
    localStorage.setItem("erp_device_credential", "dc_1");
    render(<BrowserOfflineCard />);
    await screen.findByText(SYNC_TEXTS.browserTitle, undefined, WAIT);
    await confirmStop();
    await screen.findByText(SYNC_TEXTS.stopped, undefined, WAIT);
    expect(localStorage.getItem("erp_device_credential")).toBeNull();
  });
});
