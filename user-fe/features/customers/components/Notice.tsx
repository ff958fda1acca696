export function Notice({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <p role="status" className="rounded-md bg-status-authorized-bg px-3 py-2 text-sm text-status-authorized">
      {text}
    </p>
  );
}
