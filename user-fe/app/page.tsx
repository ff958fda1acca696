import { SignedInSummary } from "@/features/auth/components/SignedInSummary";

export default function HomePage() {
  return (
    <main>
      <h1>Balcora</h1>
      <p>Sua loja não para.</p>
      <SignedInSummary />
    </main>
  );
}
